// Presentation: the frame reaches the back buffer row by row at the surface's pitch.
#include "tests/core_test.h"

// Fixture for the presentation tests: each test fills a frame, calls FB_Present, then inspects the
// fake back buffer and the recorded surface calls.
class PresentTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        UseFakeDisplay();
    }
    // An 8-bit frame with a different index in every pixel of a row, through a known palette.
    static void PalettedFrame() {
        // ConvertBuffer holds one 32-bit word per pixel and FrameBuffer one index byte per pixel,
        // both for 320 x 240.
        ConvertBuffer = (uint32_t *)malloc(320 * 240 * 4);
        FrameBuffer = (uint8_t *)malloc(320 * 240);
        // Neighbours in a row differ by 7, and 7 shares no factor with 256, so any 256 pixels in a
        // row get different indices; the row number shifts each row, so pixel 0 of row 1 (i = 320)
        // gets (2240 + 1) & 255 = 193.
        for (int i = 0; i < 320 * 240; i++)
            FrameBuffer[i] = (uint8_t)(i * 7 + i / 320);
        // Each entry is distinct with its top bit set, so index 2 gives 0x80020406.
        for (uint32_t i = 0; i < 256; i++)
            Palette[i] = 0x80000000u | i * 0x00010203u;
    }
    // Reads 4 bytes at y * pitch + x * 4, so with pitch 1536, pixel (1, 2) starts at byte 3076;
    // memcpy makes any offset readable.
    static uint32_t SurfacePixel(int x, int y) {
        uint32_t pixel;
        memcpy(&pixel, &fake::backMemory[(size_t)(y * fake::script.pitch + x * 4)], 4);
        return pixel;
    }
    // True only if every byte in the range still holds 0xCD, the value these tests treat as never
    // written.
    static bool Untouched(size_t from, size_t count) {
        for (size_t i = from; i < from + count; i++)
            if (fake::backMemory[i] != 0xCD)
                return false;
        return true;
    }
};

class PitchTest : public PresentTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(PitchTest, EightBitFrameArrivesConvertedAndTheRowTailsStayAsTheyWere) {
    fake::script.pitch = GetParam();
    PalettedFrame();
    FB_Present();
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++)
            ASSERT_EQ(SurfacePixel(x, y), Palette[FrameBuffer[y * 320 + x]]) << x << "," << y;
        // The tail runs from byte 1280 (320 pixels of 4 bytes) to the pitch: 0 bytes at pitch 1280
        // and 256 bytes at 1536.
        ASSERT_TRUE(Untouched((size_t)(y * GetParam() + 1280), (size_t)(GetParam() - 1280)))
            << "row " << y;
    }
    EXPECT_EQ(fake::Names(),
              (std::vector<std::string>{"Back.Lock", "Back.Unlock", "Back.Lock", "Back.Unlock"}));
    // Every lock must pass the same arguments: 0, the descriptor size, 0 and 0.
    for (const fake::Call &lock : fake::CallsTo("Back.Lock"))
        EXPECT_EQ(lock.args, (std::vector<uint64_t>{0, sizeof(DDSURFACEDESC2), 0, 0}));
}

// 1280 is exactly one converted row, and 1536 adds padding after each row.
INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest, ::testing::Values(1280, 1536));

TEST_F(PresentTest, NativeFramesAreCopiedUnchangedInRowsOfTheirOwnWidth) {
    // At 16 bits a row is 640 bytes, so pitch 1024 leaves a 384-byte tail.
    VIS_Depth = 16;
    fake::script.pitch = 1024;
    FrameBuffer = (uint8_t *)malloc(320 * 240 * 2);
    for (int i = 0; i < 320 * 240 * 2; i++)
        FrameBuffer[i] = (uint8_t)(i * 13 + i / 640);
    Palette[0] = 0x11111111u; // must play no part
    FB_Present();
    for (int y = 0; y < 240; y++) {
        ASSERT_EQ(0, memcmp(&fake::backMemory[(size_t)y * 1024], FrameBuffer + y * 640, 640))
            << "row " << y;
        ASSERT_TRUE(Untouched((size_t)y * 1024 + 640, 384)) << "row " << y;
    }
}

TEST_F(PresentTest, AFailedLockSkipsConversionCopyAndUnlock) {
    PalettedFrame();
    // The 0xAB fill shows whether any conversion ran.
    memset(ConvertBuffer, 0xAB, 320 * 240 * 4);
    fake::script.locks = {DD_OK, DDERR_SURFACEBUSY};
    FB_Present();
    EXPECT_EQ(fake::Names(), (std::vector<std::string>{"Back.Lock", "Back.Unlock", "Back.Lock"}));
    EXPECT_EQ(ConvertBuffer[0], 0xABABABABu) << "converted although nothing could be shown";
    EXPECT_TRUE(Untouched(0, fake::backMemory.size()));
}

class NarrowPitchTest : public PresentTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(NarrowPitchTest, APitchShorterThanARowCopiesNothingButStillUnlocks) {
    fake::script.pitch = GetParam();
    // At pitch 0 the lock fails instead, so only the first pair's unlock is expected.
    fake::script.locks = {GetParam() == 0 ? DDERR_SURFACEBUSY : DD_OK};
    if (GetParam() == 0)
        fake::script.pitch = 1280; // the query failed; the surface itself is fine
    PalettedFrame();
    FB_Present();
    EXPECT_EQ(fake::Names().back(), "Back.Unlock");
    EXPECT_EQ(fake::Count("Back.Unlock"), GetParam() == 0 ? 1u : 2u);
    EXPECT_TRUE(Untouched(0, fake::backMemory.size()));
}

INSTANTIATE_TEST_SUITE_P(Pitches, NarrowPitchTest, ::testing::Values(0, 1279, 640));

TEST_F(PresentTest, ALostSurfaceIsRestoredAndTheFrameSkipped) {
    PalettedFrame();
    // A lost surface on the second lock must lead to a restore of the primary, with no unlock
    // after it.
    fake::script.locks = {DD_OK, DDERR_SURFACELOST};
    FB_Present();
    EXPECT_EQ(fake::Names(), (std::vector<std::string>{"Back.Lock", "Back.Unlock", "Back.Lock",
                                                       "Primary.Restore"}));
}
