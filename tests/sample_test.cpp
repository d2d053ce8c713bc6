// The sample effect: one diagonal line of index 255, drawn the same on every frame.
#include "fxframe.h"

#include <gtest/gtest.h>

#include <vector>

// The expected 320x240 frame is zero everywhere except index 255 at i*321 for each of the 240
// rows. One row (320) plus one column (1) steps to the next diagonal pixel, so row 239 ends at
// 76719.
static std::vector<uint8_t> Expected() {
    std::vector<uint8_t> frame(320 * 240, 0);
    for (int i = 0; i < 240; i++)
        frame[(size_t)(i * 321)] = 255;
    return frame;
}

TEST(SampleEffect, FirstFrameIsTheDiagonalAndNothingElse) {
    std::vector<uint8_t> frame(320 * 240, 0);
    ASSERT_EQ(VIS_Init(frame.data()), 1);
    VIS_Frame(frame.data(), 0.0f);
    EXPECT_EQ(frame, Expected());
    // The last diagonal pixel, 239*321, is lit and its right neighbour is not, so the line stops
    // at column 239 and leaves the last 80 columns blank.
    EXPECT_EQ(frame[239 * 321], 255);
    EXPECT_EQ(frame[239 * 321 + 1], 0);
}

// VIS_Init is not called here; the VIS_Shutdown at the end pairs with the test above's VIS_Init.
TEST(SampleEffect, LaterFramesLeaveTheBufferAsItWas) {
    std::vector<uint8_t> frame(320 * 240, 0);
    VIS_Frame(frame.data(), 0.0f);
    VIS_Frame(frame.data(), 12.5f);
    EXPECT_EQ(frame, Expected());
    VIS_Shutdown();
}

TEST(SampleEffect, RunsInTheDefaultPalettedMode) {
    EXPECT_EQ(VIS_Width, 320);
    EXPECT_EQ(VIS_Height, 240);
    EXPECT_EQ(VIS_Depth, 8);
}
