// What the providers that draw text themselves share (SDL, the browser): a device context over
// a locked surface's memory, and the small bitmap font the text is drawn with.
#pragma once

#include "platform/win32/win32.h"

struct HDC__ {
    uint8_t *pixels;
    int32_t pitch;
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
    COLORREF textColor;
    int bkMode;
    COLORREF bkColor; // the cells' fill where bkMode is OPAQUE
};

// Writes text at (x, y) with the built-in font, clipped to the context's surface.
void GDI_DrawText(HDC__ *dc, int x, int y, const char *text, int length);
