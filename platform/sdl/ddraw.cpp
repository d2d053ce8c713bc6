// The DirectDraw device: bound to a window, it sets the mode and creates the flipping chain.
#include "platform/sdl/screen.h"

#include <string.h>

#include <memory>
#include <vector>

namespace {

class Device : public IDirectDraw7 {
  public:
    DWORD STDMETHODCALLTYPE Release() override { return 1; } // kept for the process' life

    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD) override {
        HWND__ *w = SDLP_Window(hwnd);
        if (!w)
            return DDERR_INVALIDPARAMS;
        screen_.window = w;
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD,
                                             DWORD) override {
        if (primary_)
            return DDERR_GENERIC; // the chain is sized for the mode it was made in
        return SDLP_SetMode(&screen_, (int)width, (int)height, (int)bpp);
    }

    // Only what the framework asks for: a primary flipping chain with one back buffer.
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **surface,
                                            IUnknown *outer) override {
        if (!desc || !surface || outer || desc->dwSize != sizeof *desc)
            return DDERR_INVALIDPARAMS;
        DWORD chain = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        bool oneBack = (desc->dwFlags & DDSD_BACKBUFFERCOUNT) && desc->dwBackBufferCount == 1;
        if (!(desc->dwFlags & DDSD_CAPS) || (desc->ddsCaps.dwCaps & chain) != chain || !oneBack)
            return DDERR_INVALIDPARAMS;
        if (primary_ || !screen_.texture)
            return DDERR_GENERIC; // one chain, and only once a mode is set
        primary_ = SDLP_CreateChain(&screen_);
        *surface = primary_;
        return DD_OK;
    }

    ~Device() override { SDLP_CloseScreen(&screen_); }

  private:
    SDLP_Screen screen_ = {};
    IDirectDrawSurface7 *primary_ = NULL;
};

} // namespace

// Each device lives until the provider is torn down at process end.
static std::vector<std::unique_ptr<Device>> devices;

void SDLP_ReleaseDevices(void) { devices.clear(); }

HRESULT WINAPI DirectDrawCreateEx(GUID *driver, LPVOID *object, REFIID iid, IUnknown *outer) {
    if (!object || driver || outer || memcmp(&iid, &IID_IDirectDraw7, sizeof iid) != 0)
        return DDERR_INVALIDPARAMS;
    if (!SDLP_VideoUp())
        return DDERR_GENERIC;
    devices.push_back(std::make_unique<Device>());
    *object = devices.back().get();
    return DD_OK;
}
