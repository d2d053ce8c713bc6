// Surfaces in plain memory: locks, device contexts and descriptions.
#include "platform/common/surface.h"

// Rows are padded up to a multiple of 4 bytes: a width of 3 at 24 bits is 9 bytes, and (9 + 3) &
// ~3 gives a pitch of 12. Without memory the vector is empty, so the default Usable() refuses
// every lock and context.
MemorySurface::MemorySurface(int width, int height, int bpp, bool withMemory)
    : width_(width), height_(height), bpp_(bpp), pitch_((width * bpp / 8 + 3) & ~3),
      memory_(withMemory ? (size_t)pitch_ * height : 0, 0) {}

// Only the whole surface; a surface already locked (or lent to a DC) fails at once.
HRESULT STDMETHODCALLTYPE MemorySurface::Lock(LPRECT area, LPDDSURFACEDESC2 desc, DWORD, HANDLE) {
    if (area || !desc || desc->dwSize != sizeof *desc)
        return DDERR_INVALIDPARAMS;
    if (!Usable())
        return DDERR_UNSUPPORTED;
    if (busy_)
        return DDERR_SURFACEBUSY;
    // The flag set here is what a second Lock or GetDC finds busy; only Unlock clears it.
    busy_ = true;
    Describe(desc);
    desc->lpSurface = memory_.data();
    return DD_OK;
}

HRESULT STDMETHODCALLTYPE MemorySurface::Unlock(LPRECT) {
    // While a context is out it holds the lock, so only ReleaseDC may end it.
    if (!busy_ || dcOut_)
        return DDERR_NOTLOCKED;
    busy_ = false;
    return DD_OK;
}

HRESULT STDMETHODCALLTYPE MemorySurface::GetDC(HDC *dc) {
    if (!dc)
        return DDERR_INVALIDPARAMS;
    if (!Usable())
        return DDERR_UNSUPPORTED;
    if (busy_)
        return DDERR_SURFACEBUSY;
    busy_ = dcOut_ = true;
    // The context is rebuilt over the surface's own memory on each GetDC, so modes and colours set
    // through an earlier context do not carry over.
    dc_ = HDC__{memory_.data(), pitch_, width_, height_, bpp_ / 8, 0, OPAQUE, 0x00FFFFFFu};
    *dc = &dc_;
    return DD_OK;
}

HRESULT STDMETHODCALLTYPE MemorySurface::ReleaseDC(HDC dc) {
    // Only the context this surface lent, and only while it is out.
    if (!dcOut_ || dc != &dc_)
        return DDERR_INVALIDPARAMS;
    busy_ = dcOut_ = false;
    return DD_OK;
}

HRESULT STDMETHODCALLTYPE MemorySurface::GetSurfaceDesc(LPDDSURFACEDESC2 desc) {
    if (!desc || desc->dwSize != sizeof *desc)
        return DDERR_INVALIDPARAMS;
    Describe(desc);
    return DD_OK;
}

void MemorySurface::Describe(LPDDSURFACEDESC2 desc) const {
    // The pixel format names the bit count alone; no channel masks are filled in.
    desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = (DWORD)width_;
    desc->dwHeight = (DWORD)height_;
    desc->lPitch = pitch_;
    desc->ddpfPixelFormat.dwSize = sizeof desc->ddpfPixelFormat;
    desc->ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc->ddpfPixelFormat.dwRGBBitCount = (DWORD)bpp_;
}
