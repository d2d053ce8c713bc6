// Where a frame goes on a screen or in a window: the one rule every display path and every
// platform provider follows. Header only, and beside the seam, so that the core and the providers
// beneath it share it.
#pragma once

#include "platform/api.h"

#include <stdint.h>

// The shape the frame is shown at, across by down (4 by 3 for 320 x 200, as a PC's monitor
// showed that mode); 0 by 0, the default, for square pixels. Set by DDRAW_SetAspect.
inline int32_t FIT_AspectW, FIT_AspectH;

// The size a frameW x frameH frame has on a screen at 1x: its own, or at the shape asked for,
// stretched along one side so that no pixel is lost.
inline void FIT_ShownSize(int32_t *frameW, int32_t *frameH) {
    if (FIT_AspectW <= 0 || FIT_AspectH <= 0)
        return;
    int64_t tall = ((int64_t)*frameW * FIT_AspectH + FIT_AspectW / 2) / FIT_AspectW;
    if (tall >= *frameH)
        *frameH = (int32_t)tall;
    else
        *frameW = (int32_t)(((int64_t)*frameH * FIT_AspectW + FIT_AspectH / 2) / FIT_AspectH);
}

// The area, relative to an areaW x areaH screen, that a frameW x frameH frame is shown in:
// at the shape asked for (FIT_ShownSize), scaled by the largest whole factor that fits (or by
// the largest fraction, where not even 1x fits), aspect kept, centred; what lies outside it is
// black. Empty for empty sizes.
inline RECT FIT_Frame(int32_t areaW, int32_t areaH, int32_t frameW, int32_t frameH) {
    RECT r = {0, 0, 0, 0};
    if (areaW <= 0 || areaH <= 0 || frameW <= 0 || frameH <= 0)
        return r;
    FIT_ShownSize(&frameW, &frameH);
    int32_t factor = areaW / frameW < areaH / frameH ? areaW / frameW : areaH / frameH;
    int32_t w, h;
    if (factor >= 1) {
        w = frameW * factor;
        h = frameH * factor;
    } else if ((int64_t)areaW * frameH <= (int64_t)areaH * frameW) {
        w = areaW; // the width binds: the largest fraction that fits
        h = (int32_t)((int64_t)frameH * areaW / frameW);
    } else {
        h = areaH;
        w = (int32_t)((int64_t)frameW * areaH / frameH);
    }
    r.left = (areaW - w) / 2;
    r.top = (areaH - h) / 2;
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

// The frameW x frameH frame's pixel under the point (x, y) of the screen or window that the
// frame is shown in at the area at (as FIT_Frame places it): whole pixels towards minus
// infinity, so that the column left of the picture is -1. Returns 1 when the point is on the
// picture, else 0; an empty area gives 0 and the pixel (-1, -1).
inline int32_t FIT_PointToFrame(RECT at, int32_t x, int32_t y, int32_t frameW, int32_t frameH,
                                int32_t *frameX, int32_t *frameY) {
    int32_t shownW = at.right - at.left, shownH = at.bottom - at.top;
    if (shownW <= 0 || shownH <= 0) {
        *frameX = *frameY = -1;
        return 0;
    }
    auto scale = [](int32_t from, int32_t start, int32_t shown, int32_t size) {
        int64_t product = (int64_t)(from - start) * size;
        return (int32_t)(product >= 0 ? product / shown : (product - shown + 1) / shown);
    };
    *frameX = scale(x, at.left, shownW, frameW);
    *frameY = scale(y, at.top, shownH, frameH);
    return *frameX >= 0 && *frameX < frameW && *frameY >= 0 && *frameY < frameH;
}
