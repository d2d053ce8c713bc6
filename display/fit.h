// Where a frame goes on a screen or in a window: the one rule every display path and every
// platform provider follows. Header only, so that a provider can use it without the core.
#pragma once

#include "platform/api.h"

#include <stdint.h>

// The area, relative to an areaW x areaH screen, that a frameW x frameH frame is shown in:
// scaled by the largest whole factor that fits (or by the largest fraction, where not even 1x
// fits), aspect kept, centred; what lies outside it is black. Empty for empty sizes.
inline RECT DDRAW_FitFrame(int32_t areaW, int32_t areaH, int32_t frameW, int32_t frameH) {
    RECT r = {0, 0, 0, 0};
    if (areaW <= 0 || areaH <= 0 || frameW <= 0 || frameH <= 0)
        return r;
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
