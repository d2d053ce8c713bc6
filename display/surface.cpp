// Access to the back buffer's pixels, and recovery of surfaces the platform took away.
#include "display/paths.h"

#include <string.h>

// Switching away from an exclusive full-screen program loses its surfaces; without a restore
// the screen would stay black after coming back. The frame that found out is skipped.
static HRESULT DDRAW_Recover(HRESULT result) {
    if (result == DDERR_SURFACELOST)
        PrimarySurface->Restore();
    return result;
}

// The whole surface, no waiting: a busy surface fails at once.
static HRESULT DDRAW_LockBack(DDSURFACEDESC2 *desc) {
    memset(desc, 0, sizeof *desc);
    desc->dwSize = sizeof *desc;
    return DDRAW_Recover(BackSurface->Lock(NULL, desc, 0, NULL));
}

int32_t DDRAW_GetPitch(void) {
    DDSURFACEDESC2 desc;
    if (DDRAW_LockBack(&desc) != DD_OK)
        return 0;
    BackSurface->Unlock(NULL);
    return desc.lPitch;
}

uint8_t *DDRAW_Lock(void) {
    DDSURFACEDESC2 desc;
    if (DDRAW_LockBack(&desc) != DD_OK)
        return NULL;
    return (uint8_t *)desc.lpSurface;
}

void DDRAW_Unlock(void) { BackSurface->Unlock(NULL); }

// One pixel of the back buffer in the display's format, as 8-bit red, green and blue.
static void DDRAW_ToRgb(const uint8_t *p, int32_t depth, uint8_t *rgb) {
    if (depth == 16) {
        uint32_t v = (uint32_t)p[0] | (uint32_t)p[1] << 8;
        uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        rgb[0] = (uint8_t)(r << 3 | r >> 2), rgb[1] = (uint8_t)(g << 2 | g >> 4);
        rgb[2] = (uint8_t)(b << 3 | b >> 2);
    } else { // 24 and 32 bits: blue, green, red in memory
        rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
    }
}

int32_t DDRAW_ReadBack(uint8_t *rgb) {
    DDSURFACEDESC2 desc;
    if (DDRAW_LockBack(&desc) != DD_OK)
        return 0;
    int32_t w = Display.frame.width,
            depth = Display.backDepth ? Display.backDepth : Display.frame.depth;
    for (int32_t y = 0; y < Display.frame.height; y++) {
        const uint8_t *row = (const uint8_t *)desc.lpSurface + (size_t)y * desc.lPitch;
        for (int32_t x = 0; x < w; x++)
            DDRAW_ToRgb(row + (size_t)x * depth / 8, depth, rgb + ((size_t)y * w + x) * 3);
    }
    BackSurface->Unlock(NULL);
    return 1;
}

// Not faster than the display refreshes: some drivers (Wine's among them) return from the wait
// for the vertical blank at once, and the loop would blit hundreds of frames a second that
// nobody sees. The rest of a refresh is slept, never spun.
static void DDRAW_Pace(void) {
    static DWORD lastShown;
    DWORD hertz = 0;
    if (DDrawObject->GetMonitorFrequency(&hertz) != DD_OK || hertz < 24 || hertz > 500)
        hertz = 60;
    DWORD period = 1000 / hertz, since = timeGetTime() - lastShown;
    if (since + 2 < period)
        Sleep(period - since);
    lastShown = timeGetTime();
}

// The desktop path: one blit into the window's client area, once the display has drawn the last
// picture, so that the loop is paced by the display and does not tear.
static HRESULT DDRAW_BlitToWindow(void) {
    DDrawObject->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, NULL);
    DDRAW_Pace();
    RECT client;
    POINT origin = {0, 0};
    if (!GetClientRect(Display.frame.window, &client) ||
        !ClientToScreen(Display.frame.window, &origin))
        return DDERR_GENERIC;
    return DDRAW_BlitFrame(PrimarySurface, origin.x, origin.y, client.right, client.bottom);
}

HRESULT DDRAW_Flip(void) {
    DDRAW_CountFrame();
    if (Display.path == DDRAW_DESKTOP)
        return DDRAW_Recover(DDRAW_BlitToWindow());
    if (Display.path == DDRAW_SCALED) {
        HRESULT blit = DDRAW_BlitFrame(Display.chainBack, 0, 0, Display.frame.modeWidth,
                                       Display.frame.modeHeight);
        if (blit != DD_OK)
            return DDRAW_Recover(blit);
    }
    HRESULT result;
    do
        result = PrimarySurface->Flip(NULL, 0);
    while (result == DDERR_WASSTILLDRAWING);
    return DDRAW_Recover(result);
}
