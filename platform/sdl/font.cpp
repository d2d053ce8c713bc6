// A small bitmap font: 5 x 7 glyphs in 6 x 8 cells, for the characters the framework writes.
#include "platform/sdl/sdl.h"

#include <string.h>

namespace {

// Find compares c alone, so a character listed twice only ever draws its first entry.
struct Glyph {
    char c;
    uint8_t rows[7]; // five bits a row, the leftmost pixel in bit 4
};

const Glyph glyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {'s', {0x00, 0x00, 0x0F, 0x10, 0x0E, 0x01, 0x1E}},
};

// The pen advances six pixels a character, five for the glyph and one left blank, so the third
// character of a string starts at x + 12.
const int kCellWidth = 6;

// A linear scan of the table; the match is case-sensitive, so 'F' finds nothing and leaves a blank
// cell.
const Glyph *Find(char c) {
    for (const Glyph &g : glyphs)
        if (g.c == c)
            return &g;
    return NULL; // spaces and unknown characters leave their cell empty
}

// COLORREF is 0x00BBGGRR; the surface takes the mode's own pixel format.
void Plot(HDC__ *dc, int x, int y) {
    // Clipped pixel by pixel, so text that runs off any edge keeps only its visible part.
    if (x < 0 || y < 0 || x >= dc->width || y >= dc->height)
        return;
    uint8_t *p = dc->pixels + (size_t)y * dc->pitch + (size_t)x * dc->bytesPerPixel;
    uint32_t r = dc->textColor & 0xFF, g = (dc->textColor >> 8) & 0xFF,
             b = (dc->textColor >> 16) & 0xFF;
    if (dc->bytesPerPixel == 4) {
        uint32_t pixel = 0xFF000000u | r << 16 | g << 8 | b;
        memcpy(p, &pixel, 4);
    } else if (dc->bytesPerPixel == 3) {
        p[0] = (uint8_t)b, p[1] = (uint8_t)g, p[2] = (uint8_t)r;
    } else if (dc->bytesPerPixel == 2) {
        // Five, six and five bits: white (255, 255, 255) gives 31 << 11 | 63 << 5 | 31 = 0xFFFF.
        // Any other pixel size draws nothing.
        uint16_t pixel = (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        memcpy(p, &pixel, 2);
    }
}

void DrawGlyph(HDC__ *dc, int x, int y, const Glyph &g) {
    // Only set bits are plotted, so the pixels around a glyph's strokes keep what was under them.
    for (int row = 0; row < 7; row++)
        for (int col = 0; col < 5; col++)
            if (g.rows[row] & (0x10 >> col))
                Plot(dc, x + col, y + row);
}

} // namespace

// Draws exactly length characters without looking for a terminator; a zero or negative length
// draws nothing.
void SDLP_DrawText(HDC__ *dc, int x, int y, const char *text, int length) {
    for (int i = 0; i < length; i++, x += kCellWidth) {
        const Glyph *g = Find(text[i]);
        if (g)
            DrawGlyph(dc, x, y, *g);
    }
}
