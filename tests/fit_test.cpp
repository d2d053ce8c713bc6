// The one rule that places a frame on a screen, for every display path and provider.
#include "platform/fit.h"

#include <gtest/gtest.h>

// A screen size and the rectangle FIT_Frame must give for a 320 x 240 frame on it.
struct FitCase {
    int32_t screenW, screenH;
    RECT expected;
};

class FitFrameTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitFrameTest, ScalesByTheLargestWholeFactorThenByAFractionCentred) {
    const FitCase &c = GetParam();
    RECT r = FIT_Frame(c.screenW, c.screenH, 320, 240);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
}

// For 1024 x 768 the whole factor is 3, giving 960 x 720 at (32, 24). For 639 x 479 it is 1, and
// (639 - 320) / 2 rounds down to 159. At 160 x 400 no whole factor fits, so a half scale gives 160
// x 120 at y 140. A zero width gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitFrameTest,
    ::testing::Values(FitCase{1024, 768, {32, 24, 992, 744}},
                      FitCase{1920, 1080, {320, 60, 1600, 1020}},
                      FitCase{1280, 1024, {0, 32, 1280, 992}}, FitCase{640, 480, {0, 0, 640, 480}},
                      FitCase{639, 479, {159, 119, 479, 359}}, FitCase{320, 240, {0, 0, 320, 240}},
                      FitCase{160, 400, {0, 140, 160, 260}}, FitCase{400, 150, {100, 0, 300, 150}},
                      FitCase{3840, 2160, {480, 0, 3360, 2160}}, FitCase{0, 768, {0, 0, 0, 0}}));
