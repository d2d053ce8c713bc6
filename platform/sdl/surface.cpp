// Surfaces in plain memory: a primary and its back buffer, locked, written to, and flipped.
#include "platform/sdl/screen.h"

#include <string.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A primary holds a pointer to its back buffer and a back buffer holds none; busy_ makes Lock and
// GetDC exclusive, and Flip waits until both surfaces are free.
class Surface : public IDirectDrawSurface7 {
  public:
    // For 639 pixels of 3 bytes, 1917 + 3 = 1920 and the mask keeps 1920; the memory starts
    // zeroed.
    Surface(SDLP_Screen *screen, Surface *back)
        : screen_(screen), back_(back),
          pitch_((screen->width * screen->bytesPerPixel + 3) & ~3), // rows start on 4 bytes
          memory_((size_t)pitch_ * screen->height, 0) {}

    DWORD STDMETHODCALLTYPE Release() override { return 1; } // kept for the process' life

    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 IDirectDrawSurface7 **surface) override {
        if (!caps || !surface)
            return DDERR_INVALIDPARAMS;
        // Only the primary answers, and only when the caps ask for the back buffer.
        if (!back_ || !(caps->dwCaps & DDSCAPS_BACKBUFFER))
            return DDERR_NOTFOUND;
        *surface = back_;
        return DD_OK;
    }

    // Only the whole surface; a surface already locked (or lent to a DC) fails at once.
    HRESULT STDMETHODCALLTYPE Lock(LPRECT area, LPDDSURFACEDESC2 desc, DWORD, HANDLE) override {
        if (area || !desc || desc->dwSize != sizeof *desc)
            return DDERR_INVALIDPARAMS;
        if (busy_)
            return DDERR_SURFACEBUSY;
        // Held until Unlock: meanwhile a second Lock, a GetDC or a Flip involving this surface
        // fails.
        busy_ = true;
        desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH;
        desc->dwWidth = (DWORD)screen_->width;
        desc->dwHeight = (DWORD)screen_->height;
        desc->lPitch = pitch_;
        desc->lpSurface = memory_.data();
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE Unlock(LPRECT) override {
        // While a DC is lent the lock belongs to it, so only ReleaseDC frees the surface.
        if (!busy_ || dcOut_)
            return DDERR_NOTLOCKED;
        busy_ = false;
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDC(HDC *dc) override {
        if (!dc)
            return DDERR_INVALIDPARAMS;
        if (busy_)
            return DDERR_SURFACEBUSY;
        busy_ = dcOut_ = true;
        // The DC draws straight into this surface's memory; it is rebuilt on each call.
        dc_ = HDC__{memory_.data(),
                    pitch_,
                    screen_->width,
                    screen_->height,
                    screen_->bytesPerPixel,
                    0,
                    2 /* OPAQUE */};
        *dc = &dc_;
        return DD_OK;
    }

    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override {
        if (!dcOut_ || dc != &dc_)
            return DDERR_INVALIDPARAMS;
        busy_ = dcOut_ = false;
        return DD_OK;
    }

    // The back buffer becomes the front one and goes to the screen.
    HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface7 *target, DWORD) override {
        if (!back_ || (target && target != back_))
            return DDERR_INVALIDPARAMS;
        if (busy_ || back_->busy_)
            return DDERR_SURFACEBUSY;
        // Swapping the vectors exchanges their storage: the primary now holds the frame just
        // drawn, and the back buffer keeps the previous one, not cleared.
        std::swap(memory_, back_->memory_);
        return SDLP_Show(screen_, memory_.data(), pitch_);
    }

    HRESULT STDMETHODCALLTYPE Restore() override { return DD_OK; } // memory is never lost

    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) override {
        if (!desc || desc->dwSize != sizeof *desc)
            return DDERR_INVALIDPARAMS;
        // Only the bit count is described; the colour masks are left as the caller had them.
        desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
        desc->dwWidth = (DWORD)screen_->width;
        desc->dwHeight = (DWORD)screen_->height;
        desc->lPitch = pitch_;
        desc->ddpfPixelFormat.dwSize = sizeof desc->ddpfPixelFormat;
        desc->ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc->ddpfPixelFormat.dwRGBBitCount = (DWORD)screen_->bytesPerPixel * 8;
        return DD_OK;
    }

  private:
    SDLP_Screen *screen_;
    Surface *back_;
    int32_t pitch_;
    std::vector<uint8_t> memory_;
    bool busy_ = false;
    bool dcOut_ = false;
    HDC__ dc_ = {};
};

} // namespace

IDirectDrawSurface7 *SDLP_CreateChain(SDLP_Screen *screen) {
    // The back buffer is made first so the primary can point at it; unique_ptr keeps each
    // surface's address fixed as the vector grows, and the primary is what is returned.
    static std::vector<std::unique_ptr<Surface>> surfaces; // each lives as long as the process
    surfaces.push_back(std::make_unique<Surface>(screen, nullptr));
    surfaces.push_back(std::make_unique<Surface>(screen, surfaces.back().get()));
    return surfaces.back().get();
}
