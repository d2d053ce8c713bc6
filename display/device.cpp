// The display device: DirectDraw, and the screen taken in exclusive mode where it can be.
#include "display/ddraw.h"
#include "display/paths.h"
#include "fail/box.h"

#include <string.h>

IDirectDraw7 *DDrawObject;
IDirectDrawSurface7 *PrimarySurface;
IDirectDrawSurface7 *BackSurface;
DisplayState Display;

int32_t DDRAW_Refuse(LPCSTR text) {
    FAIL_Box(Display.frame.window, text, "Error", MB_OK);
    return 0;
}

int32_t DDRAW_CreateChain(IDirectDrawSurface7 **back) {
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    if (DDrawObject->CreateSurface(&desc, &PrimarySurface, NULL) != DD_OK)
        return DDRAW_Refuse("Could not create the primary surface\n");
    DDSCAPS2 caps;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (PrimarySurface->GetAttachedSurface(&caps, back) != DD_OK)
        return DDRAW_Refuse("Could not get the back surface\n");
    return 1;
}

// A display may grant a mode and still hand out surfaces of another depth (Wine's virtual
// desktop does); rows copied at the wrong size would garble the picture.
int32_t DDRAW_SurfaceDepth(IDirectDrawSurface7 *surface) {
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    if (surface->GetSurfaceDesc(&desc) != DD_OK)
        return 0;
    return (int32_t)desc.ddpfPixelFormat.dwRGBBitCount;
}

int32_t DDRAW_HasDepth(IDirectDrawSurface7 *surface, int32_t depth) {
    if (DDRAW_SurfaceDepth(surface) != depth)
        return DDRAW_Refuse("Video mode not found\n");
    return 1;
}

int32_t DDRAW_Opened(int32_t path) {
    Display.path = path;
    DDRAW_RestartFps();
    return 1;
}

// The mode asked for, exactly: frames are drawn straight into the chain's back buffer.
static int32_t DDRAW_OpenExclusive(void) {
    if (!DDRAW_CreateChain(&BackSurface) || !DDRAW_HasDepth(BackSurface, Display.frame.depth))
        return 0;
    Display.backDepth = Display.frame.depth;
    return DDRAW_Opened(DDRAW_EXCLUSIVE);
}

int32_t DDRAW_Open(void) {
    if (Display.windowed)
        return DDRAW_OpenDesktop();
    DWORD level = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX;
    if (DDrawObject->SetCooperativeLevel(Display.frame.window, level) != DD_OK)
        return DDRAW_Refuse("Could not take control of the screen\n");
    if (DDrawObject->SetDisplayMode(Display.frame.width, Display.frame.height, Display.frame.depth,
                                    0, 0) == DD_OK)
        return DDRAW_OpenExclusive();
    // Today's displays often list no small modes, and refuse them with codes of all kinds. The
    // frame can still be shown scaled, in a larger 32-bit mode or on the desktop as it is,
    // converted where its depth is not theirs.
    int32_t scaled = DDRAW_OpenScaled();
    return scaled >= 0 ? scaled : DDRAW_OpenDesktop();
}

void DDRAW_SetFrame(int32_t width, int32_t height, int32_t depth) {
    Display.frame.width = width;
    Display.frame.height = height;
    Display.frame.depth = depth;
}

int32_t DDRAW_Init(int32_t width, int32_t height, int32_t depth, HWND window) {
    Display.frame.window = window;
    DDRAW_SetFrame(width, height, depth);
    if (DirectDrawCreateEx(NULL, (LPVOID *)&DDrawObject, IID_IDirectDraw7, NULL) != DD_OK)
        return DDRAW_Refuse("Could not create Direct Draw Instance\n");
    return DDRAW_Open();
}
