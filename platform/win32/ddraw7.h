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
#define DDERR_UNSUPPORTED ((HRESULT)0x80004001u)
#define DDENUMRET_CANCEL 0
#define DDENUMRET_OK 1

// Cooperative levels.
#define DDSCL_FULLSCREEN 0x00000001u
#define DDSCL_ALLOWMODEX 0x00000040u
#define DDSCL_EXCLUSIVE 0x00000010u
#define DDSCL_NORMAL 0x00000008u

// Blits and waits.
#define DDBLT_COLORFILL 0x00000400u
#define DDBLT_WAIT 0x01000000u
#define DDWAITVB_BLOCKBEGIN 0x00000001u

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
#define DDSCAPS_OFFSCREENPLAIN 0x00000040u
#define DDSCAPS_SYSTEMMEMORY 0x00000800u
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
typedef HRESULT(WINAPI *LPDDENUMMODESCALLBACK2)(LPDDSURFACEDESC2 mode, LPVOID context);

// A blit's extras: the framework uses only the fill colour.
struct DDBLTFX {
    DWORD dwSize;
    DWORD dwFillColor;
};
typedef DDBLTFX *LPDDBLTFX;

struct IUnknown {
    virtual ~IUnknown() = default;
    virtual DWORD STDMETHODCALLTYPE Release() = 0;
};

// Keeps blits to the primary surface inside one window's visible area.
struct IDirectDrawClipper : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND hwnd) = 0;
};
typedef IDirectDrawClipper *LPDIRECTDRAWCLIPPER;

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
    virtual HRESULT STDMETHODCALLTYPE SetClipper(IDirectDrawClipper *clipper) = 0;
    // Copies source's area (null: all of it) into this surface's area (null: all of it),
    // scaling as needed; with DDBLT_COLORFILL fills the area with fx->dwFillColor instead.
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT area, IDirectDrawSurface7 *source,
                                          LPRECT sourceArea, DWORD flags, LPDDBLTFX fx) = 0;
};
typedef IDirectDrawSurface7 *LPDIRECTDRAWSURFACE7;

struct IDirectDraw7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                                     DWORD refreshRate, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc,
                                                    IDirectDrawSurface7 **surface,
                                                    IUnknown *outer) = 0;
    // Calls back once a listed display mode (width, height, pixel format) until told to stop.
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 filter,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK2 callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, IDirectDrawClipper **clipper,
                                                    IUnknown *outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD hertz) = 0;
};
typedef IDirectDraw7 *LPDIRECTDRAW7;

// Identifies the interface DirectDrawCreateEx is asked for.
extern const GUID IID_IDirectDraw7;

HRESULT WINAPI DirectDrawCreateEx(GUID *driver, LPVOID *object, REFIID iid, IUnknown *outer);
