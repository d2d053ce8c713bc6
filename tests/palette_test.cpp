// The palette and the conversion of 8-bit frames into 32-bit pixels.
#include "tests/core_test.h"

#include <array>

// Adds nothing to CoreTest, so each palette test starts from CoreTest's own setup.
class PaletteTest : public CoreTest {};

TEST_F(PaletteTest, NullGivesTheGreyscaleRamp) {
    PAL_SetPalette(NULL);
    EXPECT_EQ(Palette[0], 0xFF000000u);
    EXPECT_EQ(Palette[1], 0xFF010101u);
    EXPECT_EQ(Palette[128], 0xFF808080u);
    EXPECT_EQ(Palette[255], 0xFFFFFFFFu);
    // Entry i holds i in each of red, green and blue under alpha 0xFF: i * 0x010101 copies i into
    // three bytes, so 128 gives 0xFF808080.
    for (uint32_t i = 0; i < 256; i++)
        ASSERT_EQ(Palette[i], 0xFF000000u | i * 0x010101u) << "entry " << i;
}

TEST_F(PaletteTest, ATableIsCopiedAsItIsAlphaIncluded) {
    std::array<uint32_t, 256> table;
    // Entry i gets alpha i, so entry 0 is fully transparent; the copy must keep that alpha rather
    // than force it opaque.
    for (uint32_t i = 0; i < 256; i++)
        table[i] = (i << 24) | (0x00ABCDEFu ^ i);
    PAL_SetPalette(table.data());
    EXPECT_EQ(0, memcmp(Palette, table.data(), sizeof Palette));
    EXPECT_EQ(Palette[0], 0x00ABCDEFu);
}

struct ColorCase {
    int32_t index, r, g, b;
    // value is what that entry must hold afterwards; every other entry must equal its snapshot.
    int32_t changed; // the entry that changes, or -1 for none
    uint32_t value;
};

class SetColorTest : public PaletteTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SetColorTest, SetsOneOpaqueEntryAndNothingElse) {
    const ColorCase &c = GetParam();
    PAL_SetPalette(NULL);
    // The ramp is copied first so each entry PAL_SetColor should leave alone can be compared with
    // its old value.
    uint32_t before[256];
    memcpy(before, Palette, sizeof before);
    PAL_SetColor(c.index, c.r, c.g, c.b);
    for (int32_t i = 0; i < 256; i++)
        ASSERT_EQ(Palette[i], i == c.changed ? c.value : before[i]) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Colors, SetColorTest,
    ::testing::Values(ColorCase{5, 255, 0, 0, 5, 0xFFFF0000u},
                      ColorCase{0, 1, 2, 3, 0, 0xFF010203u},
                      ColorCase{255, 0, 0, 255, 255, 0xFF0000FFu},
                      // Out-of-range components are clamped, not spilled into other bytes.
                      ColorCase{7, 256, -1, 300, 7, 0xFFFF00FFu},
                      ColorCase{7, -5000, 0x1FF, 0, 7, 0xFF00FF00u},
                      // An index outside the palette writes nothing at all.
                      ColorCase{256, 255, 255, 255, -1, 0}, ColorCase{-1, 255, 255, 255, -1, 0},
                      ColorCase{INT32_MIN, 1, 1, 1, -1, 0}));

TEST_F(PaletteTest, AZeroFrameConvertsToOpaqueBlack) {
    PAL_SetPalette(NULL);
    // Every byte is index 0. The output starts at 0x12345678, so a pixel the conversion skips
    // cannot pass as black.
    std::vector<uint8_t> frame(320 * 240, 0);
    std::vector<uint32_t> out(320 * 240, 0x12345678u);
    FB_Convert8To32(out.data(), frame.data());
    for (size_t i = 0; i < out.size(); i++)
        ASSERT_EQ(out[i], 0xFF000000u) << "pixel " << i;
}

TEST_F(PaletteTest, ConvertsEveryPixelOfTheModeAndNoMore) {
    VIS_Width = 7; // odd sizes: no row or block assumptions
    VIS_Height = 3;
    for (uint32_t i = 0; i < 256; i++)
        Palette[i] = 0x01000000u * (255 - i) + i * 0x10101u;
    std::vector<uint8_t> frame(21);
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = (uint8_t)(i * 37 + 11);
    // One entry longer than the 7 x 3 frame; the sentinel at index 21 must survive.
    std::vector<uint32_t> out(22, 0xDEADBEEFu);
    FB_Convert8To32(out.data(), frame.data());
    for (size_t i = 0; i < frame.size(); i++)
        ASSERT_EQ(out[i], Palette[frame[i]]) << "pixel " << i;
    EXPECT_EQ(out[21], 0xDEADBEEFu);
}

TEST_F(PaletteTest, APaletteChangeShowsAtTheNextConversion) {
    VIS_Width = 2;
    VIS_Height = 1;
    PAL_SetPalette(NULL);
    uint8_t frame[2] = {5, 6};
    uint32_t out[2];
    FB_Convert8To32(out, frame);
    EXPECT_EQ(out[0], 0xFF050505u);
    // Changing entry 5 between two conversions shows that the conversion reads Palette each time
    // it runs.
    PAL_SetColor(5, 255, 0, 0);
    FB_Convert8To32(out, frame);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[1], 0xFF060606u);
}
