// What the providers' surfaces in plain memory share (SDL, the browser): whole-surface locks that
// fail at once when busy, device contexts for text, and the description of their pixels.
#pragma once

#include "platform/common/dc.h"

#include <vector>

class MemorySurface : public IDirectDrawSurface7 {
  public:
    // width x height at bpp bits a pixel, rows on 4-byte boundaries; no memory when withMemory is
    // false (a surface that stands for the screen itself).
    MemorySurface(int width, int height, int bpp, bool withMemory);

    HRESULT STDMETHODCALLTYPE Lock(LPRECT area, LPDDSURFACEDESC2 desc, DWORD, HANDLE) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPRECT) override;
    HRESULT STDMETHODCALLTYPE GetDC(HDC *dc) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) override;
    HRESULT STDMETHODCALLTYPE Restore() override { return DD_OK; } // memory is never lost
    HRESULT STDMETHODCALLTYPE SetClipper(IDirectDrawClipper *) override { return DD_OK; }

  protected:
    // Whether the pixels may be handed out now; a provider's surface may refuse (released, or
    // the screen itself).
    virtual bool Usable() const { return !memory_.empty(); }
    void Describe(LPDDSURFACEDESC2 desc) const;

    // A released surface gives its pixels back; the object stays, so that no handle dangles.
    void FreeMemory() { std::vector<uint8_t>().swap(memory_); }

    int width_, height_, bpp_;
    int32_t pitch_;
    std::vector<uint8_t> memory_;
    bool busy_ = false;
    bool dcOut_ = false;
    HDC__ dc_ = {};
};
