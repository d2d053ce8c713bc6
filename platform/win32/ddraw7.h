// The DirectDraw 7 subset the core uses: result codes, records and the two interfaces.
#pragma once

// Result codes the core tells apart.
#define DD_OK ((HRESULT)0)
#define DDERR_GENERIC ((HRESULT)0x80004005u)
#define DDERR_INVALIDPARAMS ((HRESULT)0x80070057u)
#define DDERR_SURFACEBUSY ((HRESULT)0x887600AEu)
#define DDERR_SURFACELOST ((HRESULT)0x887601C2u)
#define DDERR_WASSTILLDRAWING ((HRESULT)0x8876021Cu)
#define DDERR_INVALIDMODE ((HRESULT)0x88760078u)
#define DDERR_NOTLOCKED ((HRESULT)0x88760248u)
#define DDERR_NOTFOUND ((HRESULT)0x887600FFu)

// Cooperative levels.
#define DDSCL_FULLSCREEN 0x00000001u
#define DDSCL_ALLOWMODEX 0x00000040u
#define DDSCL_EXCLUSIVE 0x00000010u

// Surface description fields and capabilities.
#define DDSD_CAPS 0x00000001u
#define DDSD_HEIGHT 0x00000002u
#define DDSD_WIDTH 0x00000004u
#define DDSD_PITCH 0x00000008u
#define DDSD_BACKBUFFERCOUNT 0x00000020u
#define DDSD_PIXELFORMAT 0x00001000u
#define DDPF_RGB 0x00000040u
#define DDSCAPS_BACKBUFFER 0x00000004u
#define DDSCAPS_COMPLEX 0x00000008u
#define DDSCAPS_FLIP 0x00000010u
#define DDSCAPS_PRIMARYSURFACE 0x00000200u

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};
typedef DDSCAPS2 *LPDDSCAPS2;

// A surface's pixels: the framework reads only how many bits a pixel has.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwRGBBitCount;
};

// Only the fields the framework reads or writes; a lock fills in size, pitch and memory.
struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;
    DWORD dwBackBufferCount;
    LPVOID lpSurface;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
};
typedef DDSURFACEDESC2 *LPDDSURFACEDESC2;

struct IUnknown {
    virtual ~IUnknown() = default;
    virtual DWORD STDMETHODCALLTYPE Release() = 0;
};

struct IDirectDrawSurface7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                         IDirectDrawSurface7 **surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT area, LPDDSURFACEDESC2 desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPRECT area) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC *dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface7 *target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) = 0;
};
typedef IDirectDrawSurface7 *LPDIRECTDRAWSURFACE7;

struct IDirectDraw7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                                     DWORD refreshRate, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc,
                                                    IDirectDrawSurface7 **surface,
                                                    IUnknown *outer) = 0;
};
typedef IDirectDraw7 *LPDIRECTDRAW7;

// Identifies the interface DirectDrawCreateEx is asked for.
extern const GUID IID_IDirectDraw7;

HRESULT WINAPI DirectDrawCreateEx(GUID *driver, LPVOID *object, REFIID iid, IUnknown *outer);
