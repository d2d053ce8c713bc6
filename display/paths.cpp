// The two ways to show a frame where its own mode is not granted: a larger listed mode with the
// frame scaled into it, or the desktop as it is with the frame blitted into the window.
#include "display/paths.h"

#include <string.h>

// Display modes worth trying, smallest first. Few displays list more than a hundred.
struct ModeList {
    int32_t count;
    int32_t width[128], height[128];
};

// Keeps the 32-bit modes the frame fits in, in order of size.
static HRESULT WINAPI DDRAW_ListMode(LPDDSURFACEDESC2 mode, LPVOID context) {
    ModeList *list = (ModeList *)context;
    int32_t w = (int32_t)mode->dwWidth, h = (int32_t)mode->dwHeight;
    if (mode->ddpfPixelFormat.dwRGBBitCount != 32 || w < Display.frame.width ||
        h < Display.frame.height)
        return DDENUMRET_OK;
    if (list->count == 128)
        return DDENUMRET_CANCEL;
    int32_t i = list->count++;
    for (; i > 0 && (int64_t)list->width[i - 1] * list->height[i - 1] > (int64_t)w * h; i--) {
        list->width[i] = list->width[i - 1];
        list->height[i] = list->height[i - 1];
    }
    list->width[i] = w;
    list->height[i] = h;
    return DDENUMRET_OK;
}

// The frame's own surface, in system memory: drawn on by the effect, blitted to the screen. It
// takes the screen's depth, 16, 24 or 32 bits, into which presentation converts the frame.
static int32_t DDRAW_CreateFrameSurface(void) {
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = (DWORD)Display.frame.width;
    desc.dwHeight = (DWORD)Display.frame.height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (DDrawObject->CreateSurface(&desc, &BackSurface, NULL) != DD_OK)
        return DDRAW_Refuse("Could not create the frame's surface\n");
    Display.backDepth = DDRAW_SurfaceDepth(BackSurface);
    if (Display.backDepth != 16 && Display.backDepth != 24 && Display.backDepth != 32)
        return DDRAW_Refuse("Video mode not found\n");
    return 1;
}

int32_t DDRAW_OpenScaled(void) {
    static ModeList list;
    list.count = 0;
    DDrawObject->EnumDisplayModes(0, NULL, &list, DDRAW_ListMode);
    for (int32_t i = 0; i < list.count; i++) {
        if (DDrawObject->SetDisplayMode(list.width[i], list.height[i], 32, 0, 0) != DD_OK)
            continue;
        Display.frame.modeWidth = list.width[i];
        Display.frame.modeHeight = list.height[i];
        if (!DDRAW_CreateChain(&Display.chainBack) || !DDRAW_HasDepth(Display.chainBack, 32) ||
            !DDRAW_CreateFrameSurface())
            return 0;
        return DDRAW_Opened(DDRAW_SCALED);
    }
    return -1;
}

int32_t DDRAW_OpenDesktop(void) {
    if (DDrawObject->SetCooperativeLevel(Display.frame.window, DDSCL_NORMAL) != DD_OK)
        return DDRAW_Refuse("Could not take control of the screen\n");
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (DDrawObject->CreateSurface(&desc, &PrimarySurface, NULL) != DD_OK)
        return DDRAW_Refuse("Could not create the primary surface\n");
    if (DDrawObject->CreateClipper(0, &Display.clipper, NULL) != DD_OK ||
        Display.clipper->SetHWnd(0, Display.frame.window) != DD_OK ||
        PrimarySurface->SetClipper(Display.clipper) != DD_OK)
        return DDRAW_Refuse("Could not clip to the window\n");
    if (!DDRAW_CreateFrameSurface())
        return 0;
    return DDRAW_Opened(DDRAW_DESKTOP);
}

static void DDRAW_Release(IUnknown *object) {
    if (object)
        object->Release();
}

void DDRAW_Close(void) {
    DDRAW_Release(BackSurface);
    DDRAW_Release(Display.chainBack);
    DDRAW_Release(PrimarySurface);
    DDRAW_Release(Display.clipper);
    BackSurface = Display.chainBack = PrimarySurface = NULL;
    Display.backDepth = 0;
    Display.clipper = NULL;
    if (Display.path == DDRAW_EXCLUSIVE || Display.path == DDRAW_SCALED) {
        DDrawObject->RestoreDisplayMode();
        DDrawObject->SetCooperativeLevel(Display.frame.window, DDSCL_NORMAL);
    }
    Display.path = 0;
}
