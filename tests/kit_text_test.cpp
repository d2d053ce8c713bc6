// Text: the built-in font's glyphs as the framework draws them, a font sheet built into the
// program measured and drawn in its own colours, and sheets that are not sheets refused.
#include "tests/core_test.h"

#include "data/data.h"
#include "data/table.h"
#include "platform/font.h"

#include <lodepng.h>

#include <string>
#include <vector>

class KitText : public CoreTest {
  protected:
    std::vector<uint8_t> png;
    DataFile file[1];
    void Use(const char *name) {
        file[0] = {name, png.data(), png.data() + png.size()};
        DATA_SetFiles(file, 1);
    }
    void TearDown() override {
        DATA_SetFiles(NULL, 0);
        CoreTest::TearDown();
    }
    // A sheet of 16 x 6 cells of w x h, 8-bit: background 0; 'A' (cell 33) a bar 3 wide in
    // colour 5 starting 1 in; '!' (cell 1) one column of colour 9.
    void Sheet(int w, int h) {
        std::vector<uint8_t> pixels((size_t)16 * w * 6 * h, 0);
        auto put = [&](int cell, int x, int y, uint8_t c) {
            pixels[(size_t)((cell / 16) * h + y) * 16 * w + (cell % 16) * w + x] = c;
        };
        for (int y = 1; y < h - 1; y++) {
            for (int x = 1; x < 4; x++)
                put(33, x, y, 5);
            put(1, 2, y, 9);
        }
        std::vector<uint8_t> palette(256 * 4, 255);
        unsigned char *out = NULL;
        size_t size = 0;
        LodePNGState state;
        lodepng_state_init(&state);
        state.encoder.auto_convert = 0;
        state.info_raw.colortype = state.info_png.color.colortype = LCT_PALETTE;
        state.info_raw.bitdepth = state.info_png.color.bitdepth = 8;
        for (int i = 0; i < 256; i++) {
            lodepng_palette_add(&state.info_png.color, i, i, i, 255);
            lodepng_palette_add(&state.info_raw, i, i, i, 255);
        }
        ASSERT_EQ(lodepng_encode(&out, &size, pixels.data(), 16 * w, 6 * h, &state), 0u);
        lodepng_state_cleanup(&state);
        png.assign(out, out + size);
        free(out);
    }
};

TEST_F(KitText, TheBuiltInFontDrawsTheFrameworksGlyphs) {
    std::vector<uint8_t> pixels(40 * 10, 0);
    FX_Frame f = {pixels.data(), 40, 10, 40, 8, NULL};
    int32_t width = TEXT_Draw(&f, NULL, 1, 1, "H", 7);
    const uint8_t *glyph = FONT_Glyph('H');
    ASSERT_NE(glyph, nullptr);
    for (int y = 0; y < FONT_GLYPH_H; y++)
        for (int x = 0; x < 5; x++)
            EXPECT_EQ(pixels[(y + 1) * 40 + x + 1], (glyph[y] >> (4 - x) & 1) ? 7 : 0) << x << "," << y;
    EXPECT_EQ(width, TEXT_Width(NULL, "H"));
    // Proportional: an 'i' is narrower than an 'M'; a space still moves on.
    EXPECT_LT(TEXT_Width(NULL, "i"), TEXT_Width(NULL, "M"));
    EXPECT_GT(TEXT_Width(NULL, " "), 0);
    EXPECT_EQ(TEXT_Width(NULL, "ab\nabc"), TEXT_Width(NULL, "abc")); // the widest line
    EXPECT_EQ(TEXT_Height(NULL), FONT_CELL_H);
}

TEST_F(KitText, ASheetIsMeasuredAndDrawnInItsOwnColours) {
    Sheet(8, 10);
    Use("font.png");
    FX_Font *font = TEXT_Load("font.png");
    ASSERT_NE(font, nullptr) << FAIL_Reason();
    EXPECT_EQ(TEXT_Height(font), 10);
    // 'A' is 3 wide and '!' 1, each with a gap of one after it.
    EXPECT_EQ(TEXT_Width(font, "A"), 4);
    EXPECT_EQ(TEXT_Width(font, "!"), 2);
    EXPECT_EQ(TEXT_Width(font, "A!A"), 10);
    std::vector<uint8_t> pixels(20 * 12, 0);
    FX_Frame f = {pixels.data(), 20, 12, 20, 8, NULL};
    EXPECT_EQ(TEXT_Draw(&f, font, 2, 1, "A!", 200), 6);
    EXPECT_EQ(pixels[2 * 20 + 2], 5);  // 'A' starts at x, its blank first column dropped
    EXPECT_EQ(pixels[2 * 20 + 4], 5);
    EXPECT_EQ(pixels[2 * 20 + 5], 0);  // the gap
    EXPECT_EQ(pixels[2 * 20 + 6], 9);  // '!'
    EXPECT_EQ(pixels[1 * 20 + 2], 0);  // the cell's blank top row is not drawn over the frame
    TEXT_Draw(&f, font, 17, 8, "AAAA", 1); // off the corner: clipped
    TEXT_Free(font);
}

// In cells, each glyph keeps its place in a cell as wide as the font's: a narrow glyph is not
// pulled left, and what follows it starts where it would after a wide one.
TEST_F(KitText, InCellsColumnsLineUpWhateverTheGlyphs) {
    auto leftmost = [](const std::vector<uint8_t> &pixels, int from, int to) {
        for (int x = from; x < to; x++)
            for (int y = 0; y < 10; y++)
                if (pixels[(size_t)y * 40 + x])
                    return x;
        return -1;
    };
    std::vector<int> bars;
    for (const char *text : {"1|", "M|", " |"}) {
        std::vector<uint8_t> pixels(40 * 10, 0);
        FX_Frame f = {pixels.data(), 40, 10, 40, 8, NULL};
        EXPECT_EQ(TEXT_DrawCells(&f, NULL, 0, 0, text, 7), 2 * FONT_CELL_W);
        bars.push_back(leftmost(pixels, FONT_CELL_W, 40));
    }
    EXPECT_EQ(bars[0], bars[1]);
    EXPECT_EQ(bars[1], bars[2]);
    // The built-in glyph where its bits say, in its cell: as TEXT_Draw would put it proportionally
    // only after its blank columns are dropped.
    std::vector<uint8_t> pixels(40 * 10, 0);
    FX_Frame f = {pixels.data(), 40, 10, 40, 8, NULL};
    TEXT_DrawCells(&f, NULL, 0, 0, "1", 7);
    const uint8_t *glyph = FONT_Glyph('1');
    for (int y = 0; y < FONT_GLYPH_H; y++)
        for (int x = 0; x < 5; x++)
            EXPECT_EQ(pixels[(size_t)y * 40 + x], (glyph[y] >> (4 - x) & 1) ? 7 : 0) << x << "," << y;
    // A sheet's cells are its own width.
    Sheet(8, 10);
    Use("font.png");
    FX_Font *font = TEXT_Load("font.png");
    ASSERT_NE(font, nullptr) << FAIL_Reason();
    std::vector<uint8_t> sheet(40 * 12, 0);
    FX_Frame g = {sheet.data(), 40, 12, 40, 8, NULL};
    EXPECT_EQ(TEXT_DrawCells(&g, font, 0, 0, "!A", 200), 16);
    EXPECT_EQ(sheet[1 * 40 + 2], 9); // '!' in its cell's third column
    EXPECT_EQ(sheet[1 * 40 + 9], 5); // 'A' one column into the next cell
    TEXT_Free(font);
}

TEST_F(KitText, WhatIsNoSheetIsRefusedWithAReason) {
    EXPECT_EQ(TEXT_Load("missing.png"), nullptr);
    EXPECT_STRNE(FAIL_Reason(), "");
    Sheet(3, 10); // cells too narrow
    Use("narrow.png");
    EXPECT_EQ(TEXT_Load("narrow.png"), nullptr);
    EXPECT_NE(std::string(FAIL_Reason()).find("font sheet"), std::string::npos) << FAIL_Reason();
    png = {1, 2, 3}; // not a picture
    Use("junk.png");
    EXPECT_EQ(TEXT_Load("junk.png"), nullptr);
    EXPECT_EQ(TEXT_Load(NULL), nullptr);
    TEXT_Free(NULL);
}
