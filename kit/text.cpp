// Text: the framework's own bitmap font, or a font sheet from the effect's data, each glyph as
// wide as its drawn columns.
#include "kit/kit.h"
#include "platform/font.h"

#include <stdlib.h>
#include <string.h>

// A character c maps to glyph c - TEXT_FIRST; for example '1' (49) is glyph 17, the cell in column
// 1 of row 1.
#define TEXT_FIRST 32 // the sheet's first character, ' '
#define TEXT_COUNT 96 // ' ' to 127, 16 across and 6 down
#define TEXT_ACROSS 16
#define TEXT_DOWN 6

// The sheet is kept whole and each glyph is read from its cell; left and width are filled once at
// load, so drawing does no search for ink.
struct FX_Font {
    FX_Frame sheet;
    int32_t cellW, cellH;
    uint32_t background;
    int32_t left[TEXT_COUNT];  // each glyph's first drawn column in its cell
    int32_t width[TEXT_COUNT]; // and its drawn columns (0: none)
};

// At 8 bits any index other than the background's is ink; at 32 bits a pixel also needs a nonzero
// top byte, and only the low 24 bits are compared with the background.
static bool TEXT_Drawn(const FX_Font *font, uint32_t p) {
    if (font->sheet.depth == 8)
        return p != font->background;
    return (p >> 24) != 0 && (p & 0xFFFFFF) != (font->background & 0xFFFFFF);
}

// Each glyph's drawn columns, from its cell.
static void TEXT_Measure(FX_Font *font) {
    for (int32_t g = 0; g < TEXT_COUNT; g++) {
        // Cell origin, for example glyph 17 with 8 x 10 cells: x0 = 1 * 8 = 8, y0 = 1 * 10 = 10.
        int32_t x0 = (g % TEXT_ACROSS) * font->cellW, y0 = (g / TEXT_ACROSS) * font->cellH;
        // first starts past the cell and last before it, so a cell with no ink keeps last at -1
        // and is recorded as width 0, which drawing treats as a space.
        int32_t first = font->cellW, last = -1;
        for (int32_t y = 0; y < font->cellH; y++)
            for (int32_t x = 0; x < font->cellW; x++)
                if (TEXT_Drawn(font, DRAW_GetPixel(&font->sheet, x0 + x, y0 + y))) {
                    first = x < first ? x : first;
                    last = x > last ? x : last;
                }
        font->left[g] = last < 0 ? 0 : first;
        font->width[g] = last < 0 ? 0 : last - first + 1;
    }
}

// The sheet's top-left pixel is taken as the background, so that pixel of the first cell must
// carry no ink.
FX_Font *TEXT_Load(const char *name) {
    int32_t w, h;
    if (!name || !PIC_Size(name, &w, &h))
        return NULL;
    if (VIS_Depth != 8 && VIS_Depth != 32) {
        FAIL_Say("font sheets are drawn into 8- and 32-bit frames only");
        return NULL;
    }
    // A 128 x 96 sheet gives 8 x 16 cells; a 60 x 18 sheet is refused because 60 is not a multiple
    // of 16.
    if (w % TEXT_ACROSS || h % TEXT_DOWN || w / TEXT_ACROSS < 4 || h / TEXT_DOWN < 4) {
        FAIL_Say("not a font sheet: 16 columns and 6 rows of cells, each at least 4 x 4 pixels");
        return NULL;
    }
    FX_Font *font = (FX_Font *)calloc(1, sizeof(FX_Font));
    // The block is zeroed and the sheet is not yet made, so on failure free alone releases it.
    if (!font || !FX_FrameNew(&font->sheet, w, h, VIS_Depth, 0)) {
        free(font);
        return NULL;
    }
    // From here the sheet exists, so TEXT_Free must release it along with the block.
    if (!PIC_LoadSized(name, font->sheet.pixels, w, h, NULL)) {
        TEXT_Free(font);
        return NULL;
    }
    font->cellW = w / TEXT_ACROSS;
    font->cellH = h / TEXT_DOWN;
    font->background = DRAW_GetPixel(&font->sheet, 0, 0);
    TEXT_Measure(font);
    return font;
}

void TEXT_Free(FX_Font *font) {
    if (!font)
        return;
    FX_FrameFree(&font->sheet);
    free(font);
}

// A null font stands for the built-in font here and in every function below.
int32_t TEXT_Height(const FX_Font *font) { return font ? font->cellH : FONT_CELL_H; }

// The built-in glyph's drawn columns: its first and how many.
static int32_t TEXT_BuiltinColumns(const uint8_t *glyph, int32_t *first) {
    // ORing every row gives one mask of the columns lit in any row; bit 4 is column 0. For
    // example, a mask of 01110 gives first 1 and width 3.
    uint8_t bits = 0;
    for (int32_t row = 0; row < FONT_GLYPH_H; row++)
        bits |= glyph[row];
    int32_t lo = 5, hi = -1;
    for (int32_t x = 0; x < 5; x++)
        if (bits >> (4 - x) & 1) {
            lo = x < lo ? x : lo;
            hi = x;
        }
    *first = hi < 0 ? 0 : lo;
    return hi < 0 ? 0 : hi - lo + 1;
}

// The advance for a space or an empty glyph: half the cell for a sheet, 3 pixels for the built-in
// font.
static int32_t TEXT_Space(const FX_Font *font) { return font ? font->cellW / 2 : 3; }

int32_t TEXT_DrawChar(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y, int32_t c,
                      uint32_t color) {
    // When draw is false the loops below are skipped, but the same advance is still returned, so
    // widths are identical whether or not anything is drawn.
    bool draw = KIT_Drawable(frame) && (!font || font->sheet.depth == frame->depth) &&
                KIT_Near((float)x) && KIT_Near((float)y);
    if (!font) {
        const uint8_t *glyph = FONT_Glyph(c);
        int32_t first, width = glyph ? TEXT_BuiltinColumns(glyph, &first) : 0;
        if (!width)
            return TEXT_Space(font);
        for (int32_t row = 0; draw && row < FONT_GLYPH_H; row++)
            for (int32_t col = 0; col < width; col++)
                if (glyph[row] >> (4 - first - col) & 1)
                    DRAW_Pixel(frame, x + col, y + row, color);
        // The advance includes one blank column after the glyph.
        return width + 1;
    }
    int32_t g = c - TEXT_FIRST;
    if (g < 0 || g >= TEXT_COUNT || !font->width[g])
        return TEXT_Space(font);
    int32_t x0 = (g % TEXT_ACROSS) * font->cellW + font->left[g];
    int32_t y0 = (g / TEXT_ACROSS) * font->cellH;
    // Rows outside the frame are skipped here, while columns are left to DRAW_Pixel.
    for (int32_t row = 0; draw && row < font->cellH; row++) {
        if (y + row < 0 || y + row >= frame->height)
            continue;
        for (int32_t col = 0; col < font->width[g]; col++) {
            uint32_t p = DRAW_GetPixel(&font->sheet, x0 + col, y0 + row);
            if (TEXT_Drawn(font, p))
                DRAW_Pixel(frame, x + col, y + row, frame->depth == 8 ? p : p & 0xFFFFFF);
        }
    }
    // The gap after a glyph is cellW / 8 rounded up: 1 pixel for 8-wide cells, 2 pixels for
    // 10-wide cells.
    return font->width[g] + (font->cellW + 7) / 8;
}

// Where character c's glyph starts in its cell: its first drawn column.
static int32_t TEXT_CellLeft(const FX_Font *font, int32_t c) {
    // Adding this offset puts a trimmed glyph back where it sits in its cell, so cells line up as
    // a fixed grid.
    int32_t first = 0, g = c - TEXT_FIRST;
    if (!font) {
        const uint8_t *glyph = FONT_Glyph(c);
        if (glyph)
            TEXT_BuiltinColumns(glyph, &first);
        return first;
    }
    return g >= 0 && g < TEXT_COUNT ? font->left[g] : 0;
}

// One character in a cell of its own at x: its cell's width.
static int32_t TEXT_DrawCell(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y, int32_t c,
                             uint32_t color) {
    if (frame)
        TEXT_DrawChar(frame, font, x + TEXT_CellLeft(font, c), y, c, color);
    return font ? font->cellW : FONT_CELL_W;
}

// Lines drawn (frame non-null) or measured, each character at its own advance or, in cells, at
// the cell's width: the widest line's width.
static int32_t TEXT_Run(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y,
                        const char *text, uint32_t color, bool cells = false) {
    if (!text)
        return 0;
    int32_t widest = 0, at = 0;
    // Reading the bytes as unsigned keeps those above 127 positive; they fall past the sheet's 96
    // glyphs and advance as spaces.
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        if (*p == '\n') {
            // A newline moves down one line and returns the pen to x; widest keeps the longest
            // line, so "ab\nc" returns the width of "ab".
            y += TEXT_Height(font);
            at = 0;
            continue;
        }
        // A width past what 32 bits hold stays at the most rather than going negative.
        int64_t advanced = (int64_t)at + (cells   ? TEXT_DrawCell(frame, font, x + at, y, *p, color)
                                          : frame ? TEXT_DrawChar(frame, font, x + at, y, *p, color)
                                                  : TEXT_DrawChar(NULL, font, 0, 0, *p, 0));
        at = advanced > INT32_MAX ? INT32_MAX : (int32_t)advanced;
        widest = at > widest ? at : widest;
    }
    return widest;
}

int32_t TEXT_Draw(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y, const char *text,
                  uint32_t color) {
    if (!KIT_Drawable(frame))
        return 0;
    if (!KIT_Near((float)x) || !KIT_Near((float)y)) // nowhere near: measured, not drawn
        return TEXT_Run(NULL, font, 0, 0, text, 0);
    return TEXT_Run(frame, font, x, y, text, color);
}

int32_t TEXT_DrawCells(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y, const char *text,
                       uint32_t color) {
    if (!KIT_Drawable(frame))
        return 0;
    bool near = KIT_Near((float)x) && KIT_Near((float)y);
    // With far-off coordinates the frame is dropped, so only the cell widths are summed.
    return TEXT_Run(near ? frame : NULL, font, x, y, text, color, true);
}

int32_t TEXT_Width(const FX_Font *font, const char *text) {
    return TEXT_Run(NULL, font, 0, 0, text, 0);
}
