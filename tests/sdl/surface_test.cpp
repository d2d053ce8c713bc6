// The DirectDraw part of the SDL provider: modes, locks, flips and text in each pixel format.
#include "tests/sdl/provider_test.h"

#include <string.h>

// The pitch is 320 pixels times the bytes per pixel: 1280 at 32 bits, 960 at 24 and 640 at 16.
struct ModeCase {
    int bpp;
    HRESULT result;
    int32_t pitch; // of a locked 320-pixel row, where the mode is granted
};

class DisplayModeTest : public ProviderTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModeTest, GrantsTheDepthsItCanShowWithTheirPitch) {
    const ModeCase &c = GetParam();
    // Refused depths are tried on a bare device because OpenChain asserts DD_OK; 8, 12 and 15 bits
    // each give DDERR_INVALIDMODE.
    if (c.result != DD_OK) {
        IDirectDraw7 *dd = NULL;
        ASSERT_EQ(DirectDrawCreateEx(NULL, (LPVOID *)&dd, IID_IDirectDraw7, NULL), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        EXPECT_EQ(dd->SetDisplayMode(320, 240, c.bpp, 0, 0), c.result);
        return;
    }
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenChain(c.bpp, &primary, &back));
    DDSURFACEDESC2 desc = LockOk(back);
    EXPECT_EQ(desc.lPitch, c.pitch);
    EXPECT_EQ(desc.dwWidth, 320u);
    EXPECT_EQ(desc.dwHeight, 240u);
    ASSERT_NE(desc.lpSurface, nullptr);
    memset(desc.lpSurface, 0x5A, (size_t)desc.lPitch * 240); // all of it is ours to write
    EXPECT_EQ(back->Unlock(NULL), DD_OK);
}

INSTANTIATE_TEST_SUITE_P(Depths, DisplayModeTest,
                         ::testing::Values(ModeCase{32, DD_OK, 1280}, ModeCase{24, DD_OK, 960},
                                           ModeCase{16, DD_OK, 640},
                                           ModeCase{8, DDERR_INVALIDMODE, 0},
                                           ModeCase{12, DDERR_INVALIDMODE, 0},
                                           ModeCase{15, DDERR_INVALIDMODE, 0}));

// While the back buffer is locked, a second Lock, a GetDC and a Flip of its chain each fail at
// once with DDERR_SURFACEBUSY. One Unlock ends the lock, a second Unlock gives DDERR_NOTLOCKED,
// and the surface can then be locked again.
TEST_F(ProviderTest, ASecondLockFailsAtOnceUntilTheFirstIsUndone) {
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenChain(32, &primary, &back));
    LockOk(back);
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    EXPECT_EQ(back->Lock(NULL, &desc, 0, NULL), DDERR_SURFACEBUSY);
    HDC dc = NULL;
    EXPECT_EQ(back->GetDC(&dc), DDERR_SURFACEBUSY);
    EXPECT_EQ(primary->Flip(NULL, 0), DDERR_SURFACEBUSY);
    EXPECT_EQ(back->Unlock(NULL), DD_OK);
    EXPECT_EQ(back->Unlock(NULL), DDERR_NOTLOCKED);
    LockOk(back);
}

// After Flip, the primary's lock shows the bytes drawn in the back buffer, checked at the first
// and last byte. The back buffer now reads zero at both ends.
TEST_F(ProviderTest, FlipSwapsFrontAndBack) {
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenChain(32, &primary, &back));
    DDSURFACEDESC2 desc = LockOk(back);
    uint8_t *drawn = (uint8_t *)desc.lpSurface;
    memset(drawn, 0xAB, (size_t)desc.lPitch * 240);
    back->Unlock(NULL);

    ASSERT_EQ(primary->Flip(NULL, 0), DD_OK);

    desc = LockOk(primary);
    const uint8_t *front = (const uint8_t *)desc.lpSurface;
    EXPECT_EQ(front[0], 0xAB);
    EXPECT_EQ(front[(size_t)desc.lPitch * 240 - 1], 0xAB);
    primary->Unlock(NULL);
    desc = LockOk(back); // the old front: never drawn
    const uint8_t *next = (const uint8_t *)desc.lpSurface;
    EXPECT_EQ(next[0], 0);
    EXPECT_EQ(next[(size_t)desc.lPitch * 240 - 1], 0);
    back->Unlock(NULL);
}

// The glyphs of '1' and '.' as rows of 5 pixels, '#' lit.
static const char *const kOne[7] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
// Each glyph is 5 pixels wide and 7 rows tall, and the character cells are 6 pixels apart.
static const char *const kDot[7] = {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."};

struct TextCase {
    int bpp;
    // A COLORREF holds blue, green and red as 0x00BBGGRR, so 0x00336699 is red 0x99, green 0x66
    // and blue 0x33.
    COLORREF color;
    uint32_t pixel; // the colour in the mode's own format
};

class GlyphTest : public ProviderTest, public ::testing::WithParamInterface<TextCase> {};

// Copies `bytes` bytes at x, y into the low end of a uint32_t. On a little-endian host, a 24-bit
// blue-green-red pixel reads as 0x00RRGGBB.
static uint32_t PixelAt(const DDSURFACEDESC2 &desc, int bytes, int x, int y) {
    const uint8_t *p = (const uint8_t *)desc.lpSurface + (size_t)y * desc.lPitch + x * bytes;
    uint32_t v = 0;
    memcpy(&v, p, bytes);
    return v;
}

TEST_P(GlyphTest, DrawsTheGlyphsInTheSurfaceFormatAndNothingAround) {
    const TextCase &c = GetParam();
    const int bytes = c.bpp / 8;
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenChain(c.bpp, &primary, &back));
    HDC dc = NULL;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c.color);
    // In "1 .", the '1' sits in the cell at x 10, the space at 16 and the '.' at 22, which is
    // columns 12 to 16 counted from x 10.
    ASSERT_TRUE(TextOutA(dc, 10, 20, "1 .", 3));
    ASSERT_EQ(back->ReleaseDC(dc), DD_OK);

    DDSURFACEDESC2 desc = LockOk(back);
    // The scan runs from two pixels above and left of the text to past the third cell, x 8 to 29
    // and y 18 to 29. A stray pixel fails just as a missing one does, because TRANSPARENT leaves
    // the background 0.
    for (int y = 18; y < 30; y++) {
        for (int x = 8; x < 10 + 3 * 6 + 2; x++) {
            int col = x - 10, row = y - 20;
            bool lit = false;
            if (row >= 0 && row < 7 && col >= 0 && col < 5)
                lit = kOne[row][col] == '#';
            if (row >= 0 && row < 7 && col >= 12 && col < 17)
                lit = kDot[row][col - 12] == '#';
            ASSERT_EQ(PixelAt(desc, bytes, x, y), lit ? c.pixel : 0u) << "at " << x << "," << y;
        }
    }
    back->Unlock(NULL);
}

// At 32 bits the top byte comes back set, giving 0xFF996633, while at 24 bits there is none. At 16
// bits, red 0xFF keeps its top five bits as 0xF800, and white fills all 16.
INSTANTIATE_TEST_SUITE_P(Formats, GlyphTest,
                         ::testing::Values(TextCase{32, 0x00FFFFFFu, 0xFFFFFFFFu},
                                           TextCase{32, 0x00336699u, 0xFF996633u},
                                           TextCase{24, 0x00336699u, 0x00996633u},
                                           TextCase{16, 0x000000FFu, 0xF800u},
                                           TextCase{16, 0x00FFFFFFu, 0xFFFFu}));

// OPAQUE: each character's whole cell in the background colour, the glyph over it.
TEST_F(ProviderTest, OpaqueTextFillsItsCells) {
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenChain(32, &primary, &back));
    HDC dc = NULL;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0x00336699u);
    SetTextColor(dc, 0x00FFFFFFu);
    ASSERT_TRUE(TextOutA(dc, 10, 20, " 1", 2));
    ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
    DDSURFACEDESC2 desc = LockOk(back);
    // The two cells of " 1" span x 10 to 21 and y 20 to 27, eight rows although the glyph has
    // seven. The space's cell and the row under the '1' take the background, and lit pixels of the
    // '1', from x 16, take white.
    for (int y = 19; y <= 28; y++)
        for (int x = 9; x <= 22; x++) {
            bool inCells = x >= 10 && x < 22 && y >= 20 && y < 28;
            bool lit = x >= 16 && y < 27 && inCells && kOne[y - 20][x - 16] == '#';
            uint32_t want = lit ? 0xFFFFFFFFu : inCells ? 0xFF996633u : 0u;
            ASSERT_EQ(PixelAt(desc, 4, x, y), want) << "at " << x << "," << y;
        }
    back->Unlock(NULL);
}

// Text running past any edge is drawn as far as the surface goes, and TextOutA still succeeds.
// "888" at 316,236 lights the corner 319,239, and '8' at -3,-3 lights 0,0.
TEST_F(ProviderTest, TextIsClippedToTheSurface) {
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenChain(32, &primary, &back));
    HDC dc = NULL;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    SetTextColor(dc, 0x00FFFFFFu);
    EXPECT_TRUE(TextOutA(dc, 316, 236, "888", 3));
    EXPECT_TRUE(TextOutA(dc, -3, -3, "8", 1));
    ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
    DDSURFACEDESC2 desc = LockOk(back);
    EXPECT_EQ(PixelAt(desc, 4, 319, 239), 0xFFFFFFFFu); // '8' reaches its cell's right edge
    EXPECT_EQ(PixelAt(desc, 4, 0, 0), 0xFFFFFFFFu);
    back->Unlock(NULL);
}
