// The DirectDraw device over a provider's record: bound to a window, it sets the mode (the
// backend scales pictures onto the screen it has) and creates the surfaces.
#include "platform/common/chain.h"

#include <string.h>

#include <memory>
#include <vector>

namespace {

class Clipper : public IDirectDrawClipper {
  public:
    DWORD STDMETHODCALLTYPE Release() override { return 0; }
    // Pictures are drawn inside the window only, so there is nothing else to clip.
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD, HWND hwnd) override {
        return PROV_Window(hwnd) ? DD_OK : DDERR_INVALIDPARAMS;
    }
};

Clipper clipper;

class Device : public IDirectDraw7 {
  public:
    DWORD STDMETHODCALLTYPE Release() override { return 1; } // kept until the provider ends

    // Exclusive mode goes full screen when the mode is set; the normal level is a window.
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD flags) override {
        HWND__ *w = PROV_Window(hwnd);
        if (!w)
            return DDERR_INVALIDPARAMS;
        window_ = w;
        if (flags & DDSCL_NORMAL) {
            PROV_Backend.windowed(w);
            w->modeW = w->modeH = 0; // client points are the window's own again
        }
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD,
                                             DWORD) override {
        if (PROV_Live(primary_))
            return DDERR_GENERIC; // the chain is sized for the mode it was made in
        if ((bpp != 16 && bpp != 24 && bpp != 32) || width == 0 || height == 0 || width > 16384 ||
            height > 16384)
            return DDERR_INVALIDMODE;
        HWND__ *w = PROV_Window(window_);
        if (!w)
            return DDERR_GENERIC;
        HRESULT set = PROV_Backend.setMode(w, (int)width, (int)height, (int)bpp);
        if (set != DD_OK)
            return set;
        width_ = (int)width, height_ = (int)height, bpp_ = (int)bpp;
        w->modeW = width_, w->modeH = height_; // the pointer is told in the mode's pixels
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **surface,
                                            IUnknown *outer) override {
        if (!desc || !surface || outer || desc->dwSize != sizeof *desc ||
            !(desc->dwFlags & DDSD_CAPS))
            return DDERR_INVALIDPARAMS;
        DWORD caps = desc->ddsCaps.dwCaps;
        if (caps & DDSCAPS_OFFSCREENPLAIN)
            return CreateMemory(desc, surface);
        if (!(caps & DDSCAPS_PRIMARYSURFACE))
            return DDERR_INVALIDPARAMS;
        if (PROV_Live(primary_))
            return DDERR_GENERIC; // one primary surface at a time
        if (!(caps & DDSCAPS_FLIP)) {
            primary_ = PROV_CreateScreenSurface(&window_);
        } else {
            bool oneBack = (desc->dwFlags & DDSD_BACKBUFFERCOUNT) && desc->dwBackBufferCount == 1;
            if (!(caps & DDSCAPS_COMPLEX) || !oneBack)
                return DDERR_INVALIDPARAMS;
            if (!width_)
                return DDERR_GENERIC; // a chain only once a mode is set
            primary_ = PROV_CreateChain(&window_, width_, height_, bpp_);
        }
        *surface = primary_;
        return DD_OK;
    }

    // The desktop's own mode, at 32 bits, as the one mode listed: the provider never changes it.
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD, LPDDSURFACEDESC2, LPVOID context,
                                               LPDDENUMMODESCALLBACK2 callback) override {
        int width = 0, height = 0;
        if (!callback || !PROV_Backend.screen(&width, &height))
            return DDERR_GENERIC;
        DDSURFACEDESC2 desc = {};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = (DWORD)width;
        desc.dwHeight = (DWORD)height;
        desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = 32;
        callback(&desc, context);
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override {
        if (PROV_Window(window_))
            window_->modeW = window_->modeH = 0;
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD, IDirectDrawClipper **out,
                                            IUnknown *outer) override {
        if (!out || outer)
            return DDERR_INVALIDPARAMS;
        *out = &clipper;
        return DD_OK;
    }

    // Presenting waits for the display where it can (vsync), so there is nothing to wait for.
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD, HANDLE) override { return DD_OK; }

    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD hertz) override {
        int rate = PROV_Backend.refreshRate();
        if (!hertz || rate <= 0)
            return DDERR_UNSUPPORTED;
        *hertz = (DWORD)rate;
        return DD_OK;
    }

  private:
    // In the display mode's depth once one is set, else the desktop's 32 bits.
    HRESULT CreateMemory(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **surface) {
        DWORD size = DDSD_WIDTH | DDSD_HEIGHT;
        if ((desc->dwFlags & size) != size || desc->dwWidth == 0 || desc->dwHeight == 0 ||
            desc->dwWidth > 16384 || desc->dwHeight > 16384)
            return DDERR_INVALIDPARAMS;
        *surface = PROV_CreateMemorySurface(&window_, (int)desc->dwWidth, (int)desc->dwHeight,
                                            bpp_ ? bpp_ : 32);
        return DD_OK;
    }

    HWND__ *window_ = NULL;                // bound by SetCooperativeLevel
    int width_ = 0, height_ = 0, bpp_ = 0; // the display mode set; all 0 until one is
    IDirectDrawSurface7 *primary_ = NULL;
};

} // namespace

// Each device lives until the provider is torn down at process end.
static std::vector<std::unique_ptr<Device>> devices;

void PROV_ReleaseDevices(void) { devices.clear(); }

HRESULT WINAPI DirectDrawCreateEx(GUID *driver, LPVOID *object, REFIID iid, IUnknown *outer) {
    if (!object || driver || outer || memcmp(&iid, &IID_IDirectDraw7, sizeof iid) != 0)
        return DDERR_INVALIDPARAMS;
    if (!PROV_Backend.displayUp())
        return DDERR_GENERIC;
    devices.push_back(std::make_unique<Device>());
    *object = devices.back().get();
    return DD_OK;
}
