// Showing a frame on the scaled paths: blitted, scaled by the one rule of platform/fit.h, into a
// larger mode's back buffer or into the window, with black around it.
#include "platform/fit.h"
#include "display/paths.h"

#include <string.h>

static void DDRAW_Fill(IDirectDrawSurface7 *target, LONG left, LONG top, LONG right, LONG bottom) {
    if (right <= left || bottom <= top)
        return;
    RECT area = {left, top, right, bottom};
    DDBLTFX fx;
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0;
    target->Blt(&area, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

HRESULT DDRAW_BlitFrame(IDirectDrawSurface7 *target, int32_t left, int32_t top, int32_t width,
                        int32_t height) {
    RECT at = FIT_Frame(width, height, Display.frame.width, Display.frame.height);
    if (at.right <= at.left)
        return DD_OK; // nothing to show in, as in a minimised window
    LONG right = left + width, bottom = top + height;
    at.left += left, at.right += left, at.top += top, at.bottom += top;
    // Only the borders are filled, so the picture is written once.
    DDRAW_Fill(target, left, top, right, at.top);
    DDRAW_Fill(target, left, at.bottom, right, bottom);
    DDRAW_Fill(target, left, at.top, at.left, at.bottom);
    DDRAW_Fill(target, at.right, at.top, right, at.bottom);
    return target->Blt(&at, BackSurface, NULL, DDBLT_WAIT, NULL);
}

void DDRAW_SetAspect(int32_t across, int32_t down) {
    int32_t valid = across > 0 && down > 0;
    FIT_AspectW = valid ? across : 0;
    FIT_AspectH = valid ? down : 0;
}

int32_t DDRAW_ClientToFrame(int32_t clientX, int32_t clientY, int32_t *frameX, int32_t *frameY) {
    RECT at = {0, 0, Display.frame.width,
               Display.frame.height}; // the exclusive path: the mode is the frame
    RECT client = {0, 0, 0, 0};
    if (Display.path == DDRAW_SCALED)
        at = FIT_Frame(Display.frame.modeWidth, Display.frame.modeHeight, Display.frame.width,
                       Display.frame.height);
    else if (Display.path == DDRAW_DESKTOP && GetClientRect(Display.frame.window, &client))
        at = FIT_Frame(client.right, client.bottom, Display.frame.width, Display.frame.height);
    else if (Display.path != DDRAW_EXCLUSIVE)
        return 0; // nothing shown
    return FIT_PointToFrame(at, clientX, clientY, Display.frame.width, Display.frame.height, frameX,
                            frameY);
}
