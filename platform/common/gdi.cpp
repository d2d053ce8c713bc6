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

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    if (!dc)
        return 0xFFFFFFFFu; // CLR_INVALID
    COLORREF previous = dc->bkColor;
    dc->bkColor = color;
    return previous;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    if (!dc)
        return 0xFFFFFFFFu; // CLR_INVALID
    COLORREF previous = dc->textColor;
    dc->textColor = color;
    return previous;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (!dc || !text || length < 0)
        return 0;
    GDI_DrawText(dc, x, y, text, length);
    return 1;
}
