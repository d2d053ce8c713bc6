// GDI text over a surface's device context: the background left as it is, or each character's
// cell filled (OPAQUE).
#include "platform/common/dc.h"

int WINAPI SetBkMode(HDC dc, int mode) {
    if (!dc)
        return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

// A colour of the context set, the one before returned; CLR_INVALID without a context.
static COLORREF GDI_SetColour(HDC dc, COLORREF HDC__::*colour, COLORREF value) {
    if (!dc)
        return 0xFFFFFFFFu;
    COLORREF previous = dc->*colour;
    dc->*colour = value;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) { return GDI_SetColour(dc, &HDC__::bkColor, color); }

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    return GDI_SetColour(dc, &HDC__::textColor, color);
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (!dc || !text || length < 0)
        return 0;
    GDI_DrawText(dc, x, y, text, length);
    return 1;
}
