// Text on a surface with the framework's bitmap font (platform/font.h): the readout, and the live
// host's notices ("building...", "build failed", "effect crashed: SIGSEGV in VIS_Frame").
#include "platform/common/dc.h"
#include "platform/font.h"

#include <string.h>

namespace {

// COLORREF is 0x00BBGGRR; the surface takes the mode's own pixel format.
void Plot(HDC__ *dc, int x, int y, COLORREF color) {
    if (x < 0 || y < 0 || x >= dc->width || y >= dc->height)
        return;
    uint8_t *p = dc->pixels + (size_t)y * dc->pitch + (size_t)x * dc->bytesPerPixel;
    uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    if (dc->bytesPerPixel == 4) {
        uint32_t pixel = 0xFF000000u | r << 16 | g << 8 | b;
        memcpy(p, &pixel, 4);
    } else if (dc->bytesPerPixel == 3) {
        p[0] = (uint8_t)b, p[1] = (uint8_t)g, p[2] = (uint8_t)r;
    } else if (dc->bytesPerPixel == 2) {
        uint16_t pixel = (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        memcpy(p, &pixel, 2);
    }
}

void DrawGlyph(HDC__ *dc, int x, int y, const uint8_t *rows) {
    for (int row = 0; row < FONT_GLYPH_H; row++)
        for (int col = 0; col < 5; col++)
            if (rows[row] & (0x10 >> col))
                Plot(dc, x + col, y + row, dc->textColor);
}

void FillCell(HDC__ *dc, int x, int y) {
    for (int row = 0; row < FONT_CELL_H; row++)
        for (int col = 0; col < FONT_CELL_W; col++)
            Plot(dc, x + col, y + row, dc->bkColor);
}

} // namespace

void GDI_DrawText(HDC__ *dc, int x, int y, const char *text, int length) {
    for (int i = 0; i < length; i++, x += FONT_CELL_W) {
        const uint8_t *rows = FONT_Glyph((unsigned char)text[i]);
        if (dc->bkMode == OPAQUE)
            FillCell(dc, x, y);
        if (rows) // spaces and unknown characters leave their cell empty
            DrawGlyph(dc, x, y, rows);
    }
}
