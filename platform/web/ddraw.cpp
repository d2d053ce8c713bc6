// DirectDraw in the page: any mode at 16, 24 or 32 bits is granted, the flipping chain lives in
// memory, and each flip puts the new front buffer on the canvas.
#include "platform/web/web.h"

#include "platform/fit.h"
#include "platform/common/surface.h"

#include <emscripten.h>
#include <string.h>

#include <utility>
#include <vector>

namespace {

struct Mode {
    int width = 0, height = 0, bytes = 0;
};

class Surface : public MemorySurface {
  public:
    Surface(const Mode &mode, Surface *back)
        : MemorySurface(mode.width, mode.height, mode.bytes * 8, true), mode_(mode), back_(back) {}

    DWORD STDMETHODCALLTYPE Release() override { return 0; }

    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 IDirectDrawSurface7 **surface) override {
        if (!caps || !surface || !back_ || !(caps->dwCaps & DDSCAPS_BACKBUFFER))
            return DDERR_NOTFOUND;
        *surface = back_;
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface7 *, DWORD) override {
        if (!back_ || busy_ || back_->busy_)
            return DDERR_SURFACEBUSY;
        std::swap(memory_, back_->memory_);
        Show();
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE Blt(LPRECT, IDirectDrawSurface7 *, LPRECT, DWORD,
                                  LPDDBLTFX) override {
        return DDERR_UNSUPPORTED; // the mode asked for is always granted here
    }

  private:
    // The canvas takes red, green, blue and alpha bytes.
    void Show() {
        rgba_.resize((size_t)mode_.width * mode_.height * 4);
        uint8_t *out = rgba_.data();
        for (int y = 0; y < mode_.height; y++) {
            const uint8_t *p = memory_.data() + (size_t)y * pitch_;
            for (int x = 0; x < mode_.width; x++, p += mode_.bytes, out += 4) {
                if (mode_.bytes == 2) {
                    unsigned v = p[0] | p[1] << 8, r = v >> 11, g = (v >> 5) & 63, b = v & 31;
                    out[0] = (uint8_t)(r << 3 | r >> 2), out[1] = (uint8_t)(g << 2 | g >> 4);
                    out[2] = (uint8_t)(b << 3 | b >> 2);
                } else { // blue, green, red in memory
                    out[0] = p[2], out[1] = p[1], out[2] = p[0];
                }
                out[3] = 255;
            }
        }
        WEBP_Show(rgba_.data(), mode_.width, mode_.height);
    }

    Mode mode_;
    Surface *back_;
    std::vector<uint8_t> rgba_;
};

class Clipper : public IDirectDrawClipper {
  public:
    DWORD STDMETHODCALLTYPE Release() override { return 0; }
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD, HWND) override { return DD_OK; }
};

class Device : public IDirectDraw7 {
  public:
    DWORD STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD) override {
        window_ = PROV_Window(hwnd);
        return window_ ? DD_OK : DDERR_INVALIDPARAMS;
    }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD,
                                             DWORD) override {
        if ((bpp != 16 && bpp != 24 && bpp != 32) || width == 0 || height == 0 || width > 4096 ||
            height > 4096)
            return DDERR_INVALIDMODE;
        mode_ = Mode{(int)width, (int)height, (int)bpp / 8};
        window_ = PROV_Window(window_);
        if (window_) // the pointer is told in the mode's pixels, as a monitor in it would
            window_->modeW = mode_.width, window_->modeH = mode_.height;
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **surface,
                                            IUnknown *) override {
        DWORD chain = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        if (!desc || !surface || (desc->ddsCaps.dwCaps & chain) != chain || !mode_.bytes)
            return DDERR_UNSUPPORTED; // a chain in the mode set, nothing else is asked for here
        back_ = new Surface(mode_, nullptr); // both kept for the page's life
        *surface = new Surface(mode_, back_);
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD, LPDDSURFACEDESC2, LPVOID,
                                               LPDDENUMMODESCALLBACK2) override {
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override { return DD_OK; }
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD, IDirectDrawClipper **clipper,
                                            IUnknown *) override {
        static Clipper theClipper;
        *clipper = &theClipper;
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD, HANDLE) override { return DD_OK; }
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD hertz) override {
        *hertz = 60;
        return DD_OK;
    }

  private:
    Mode mode_;
    Surface *back_ = nullptr;
    HWND__ *window_ = nullptr;
};

} // namespace

HRESULT WINAPI DirectDrawCreateEx(GUID *, LPVOID *object, REFIID, IUnknown *) {
    static Device device;
    *object = &device;
    return DD_OK;
}

// Scaled by whole factors (a fraction where not even 1x fits), pixelated, centred on black,
// following the page's size; frames shown are counted, for the tests.
// The JavaScript below is kept from the C++ formatter.
// clang-format off
EM_JS(void, WEBP_Put, (const uint8_t *rgba, int width, int height, int x, int y, int w, int h), {
    var canvas = Module.canvas;
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
        Module.fxImage = canvas.getContext('2d').createImageData(width, height);
    }
    Module.fxImage.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(Module.fxImage, 0, 0);
    var style = canvas.style;
    style.left = x + 'px', style.top = y + 'px', style.width = w + 'px', style.height = h + 'px';
    Module.fxFrames = (Module.fxFrames || 0) + 1;
    if (!Module.fxFirstFrame)
        Module.fxFirstFrame = performance.now(); // from the page's start: its start-up time
});
// clang-format on

// Placed by the one rule every platform follows.
void WEBP_Show(const uint8_t *rgba, int width, int height) {
    RECT at =
        FIT_Frame(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height);
    WEBP_Put(rgba, width, height, at.left, at.top, at.right - at.left, at.bottom - at.top);
}
