// Surfaces: a flipping chain and plain memory surfaces, locked, written to, blitted and flipped;
// and the screen itself, for a window's cooperative level. What reaches the screen goes through
// the provider's record (present).
#include "platform/common/chain.h"
#include "platform/common/surface.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

enum Kind { kChain, kScreen, kMemory };

class Surface : public MemorySurface {
  public:
    Surface(HWND__ *const *window, Kind kind, Surface *back, int width, int height, int bpp)
        : MemorySurface(width, height, bpp, kind != kScreen), window_(window), kind_(kind),
          back_(back) {}

    bool released = false;

    // Kept until the process ends, so that a handle never dangles; released, it refuses work and
    // its pixels are given back, so that changing modes and windows costs no memory.
    DWORD STDMETHODCALLTYPE Release() override {
        released = true;
        FreeMemory();
        if (back_) {
            back_->released = true;
            back_->FreeMemory();
        }
        return 0;
    }

    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 IDirectDrawSurface7 **surface) override {
        if (!caps || !surface)
            return DDERR_INVALIDPARAMS;
        if (!back_ || !(caps->dwCaps & DDSCAPS_BACKBUFFER))
            return DDERR_NOTFOUND;
        *surface = back_;
        return DD_OK;
    }

    // The back buffer becomes the front one and goes to the screen.
    HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface7 *target, DWORD) override {
        if (!back_ || (target && target != back_) || released)
            return DDERR_INVALIDPARAMS;
        if (busy_ || back_->busy_)
            return DDERR_SURFACEBUSY;
        std::swap(memory_, back_->memory_);
        return Present(memory_.data(), pitch_, width_, height_, bpp_, NULL);
    }

    HRESULT STDMETHODCALLTYPE Blt(LPRECT area, IDirectDrawSurface7 *source, LPRECT sourceArea,
                                  DWORD flags, LPDDBLTFX fx) override;

  private:
    bool Usable() const override { return kind_ != kScreen && !released; }

    // The area clipped to the surface; the whole surface for null.
    RECT Clip(const RECT *area) const {
        RECT r = area ? *area : RECT{0, 0, width_, height_};
        r.left = std::max(r.left, (LONG)0), r.top = std::max(r.top, (LONG)0);
        r.right = std::min(r.right, (LONG)width_), r.bottom = std::min(r.bottom, (LONG)height_);
        return r;
    }

    void Fill(const RECT &r, DWORD color) {
        int bytes = bpp_ / 8;
        for (LONG y = r.top; y < r.bottom; y++)
            for (LONG x = r.left; x < r.right; x++)
                memcpy(&memory_[(size_t)y * pitch_ + (size_t)x * bytes], &color, (size_t)bytes);
    }

    // Nearest-neighbour, as the display's own stretching blits are.
    void Stretch(const RECT &to, const Surface &from) {
        int bytes = bpp_ / 8;
        LONG w = to.right - to.left, h = to.bottom - to.top;
        for (LONG y = 0; y < h; y++) {
            const uint8_t *row = &from.memory_[(size_t)(y * from.height_ / h) * from.pitch_];
            uint8_t *out = &memory_[(size_t)(to.top + y) * pitch_ + (size_t)to.left * bytes];
            for (LONG x = 0; x < w; x++)
                memcpy(out + x * bytes, row + (size_t)(x * from.width_ / w) * bytes, bytes);
        }
    }

    // To the window the device is bound to now, while it lives.
    HRESULT Present(const uint8_t *pixels, int pitch, int width, int height, int bpp,
                    const RECT *area) {
        HWND__ *w = PROV_Window(*window_);
        if (!w)
            return DDERR_GENERIC; // the window is gone
        return PROV_Backend.present(w, pixels, pitch, width, height, bpp, area);
    }

    HWND__ *const *window_;
    Kind kind_;
    Surface *back_;
};

std::vector<std::unique_ptr<Surface>> surfaces; // each lives as long as the process

Surface *Own(IDirectDrawSurface7 *surface) {
    for (const auto &s : surfaces)
        if (s.get() == surface)
            return s.get();
    return NULL;
}

// Onto the screen, the area is in screen coordinates and the picture is shown at once; onto
// memory, the picture is stretched. Whole sources only.
HRESULT Surface::Blt(LPRECT area, IDirectDrawSurface7 *source, LPRECT sourceArea, DWORD flags,
                     LPDDBLTFX fx) {
    if (released)
        return DDERR_INVALIDPARAMS;
    if (flags & DDBLT_COLORFILL) {
        if (!fx)
            return DDERR_INVALIDPARAMS;
        if (kind_ != kScreen) // the screen is cleared black with every picture it shows
            Fill(Clip(area), fx->dwFillColor);
        return DD_OK;
    }
    Surface *from = Own(source);
    if (!from || from->released || from->kind_ == kScreen || sourceArea)
        return DDERR_UNSUPPORTED;
    if (kind_ == kScreen) {
        RECT r = area ? *area : RECT{0, 0, from->width_, from->height_};
        int x = 0, y = 0;
        if (PROV_Window(*window_))
            PROV_Backend.position(*window_, &x, &y);
        RECT at = {r.left - x, r.top - y, r.right - x, r.bottom - y};
        return Present(from->memory_.data(), from->pitch_, from->width_, from->height_, from->bpp_,
                       &at);
    }
    RECT to = area ? *area : RECT{0, 0, width_, height_};
    if (from->bpp_ != bpp_ || to.left < 0 || to.top < 0 || to.right > width_ ||
        to.bottom > height_ || to.right <= to.left || to.bottom <= to.top)
        return DDERR_INVALIDPARAMS;
    Stretch(to, *from);
    return DD_OK;
}

} // namespace

IDirectDrawSurface7 *PROV_CreateChain(HWND__ *const *window, int width, int height, int bpp) {
    surfaces.push_back(std::make_unique<Surface>(window, kChain, nullptr, width, height, bpp));
    Surface *back = surfaces.back().get();
    surfaces.push_back(std::make_unique<Surface>(window, kChain, back, width, height, bpp));
    return surfaces.back().get();
}

IDirectDrawSurface7 *PROV_CreateScreenSurface(HWND__ *const *window) {
    surfaces.push_back(std::make_unique<Surface>(window, kScreen, nullptr, 0, 0, 32));
    return surfaces.back().get();
}

IDirectDrawSurface7 *PROV_CreateMemorySurface(HWND__ *const *window, int width, int height,
                                              int bpp) {
    surfaces.push_back(std::make_unique<Surface>(window, kMemory, nullptr, width, height, bpp));
    return surfaces.back().get();
}

bool PROV_Live(IDirectDrawSurface7 *surface) {
    Surface *s = Own(surface);
    return s && !s->released;
}
