// The display device: DirectDraw, exclusive full-screen mode and a chain of two surfaces.
#include "display/ddraw.h"

#include <string.h>

IDirectDraw7 *DDrawObject;
IDirectDrawSurface7 *PrimarySurface;
IDirectDrawSurface7 *BackSurface;

static int32_t DDRAW_Refuse(HWND window, LPCSTR text) {
    MessageBoxA(window, text, "Error", MB_OK);
    return 0;
}

static HRESULT DDRAW_CreateChain(void) {
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    return DDrawObject->CreateSurface(&desc, &PrimarySurface, NULL);
}

static HRESULT DDRAW_FindBackSurface(void) {
    DDSCAPS2 caps;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    return PrimarySurface->GetAttachedSurface(&caps, &BackSurface);
}

// A display may grant a mode and still hand out surfaces of another depth (Wine's virtual
// desktop does); rows copied at the wrong size would garble the picture.
static int32_t DDRAW_HasDepth(IDirectDrawSurface7 *surface, int32_t depth) {
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    if (surface->GetSurfaceDesc(&desc) != DD_OK)
        return 0;
    return (int32_t)desc.ddpfPixelFormat.dwRGBBitCount == depth;
}

int32_t DDRAW_Init(int32_t width, int32_t height, int32_t depth, HWND window) {
    if (DirectDrawCreateEx(NULL, (LPVOID *)&DDrawObject, IID_IDirectDraw7, NULL) != DD_OK)
        return DDRAW_Refuse(window, "Could not create Direct Draw Instance\n");
    DWORD level = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX;
    if (DDrawObject->SetCooperativeLevel(window, level) != DD_OK)
        return DDRAW_Refuse(window, "Could not take control of the screen\n");
    if (DDrawObject->SetDisplayMode(width, height, depth, 0, 0) != DD_OK)
        return DDRAW_Refuse(window, "Video mode not found\n");
    if (DDRAW_CreateChain() != DD_OK)
        return DDRAW_Refuse(window, "Could not create the primary surface\n");
    if (DDRAW_FindBackSurface() != DD_OK)
        return DDRAW_Refuse(window, "Could not get the back surface\n");
    if (!DDRAW_HasDepth(BackSurface, depth))
        return DDRAW_Refuse(window, "Video mode not found\n");
    DDRAW_RestartFps();
    return 1;
}
