// The demo's own arithmetic: the crossfade and the fades on whole pictures, and the screen a demo
// takes from its parts.
#include "demo/demo.h"
#include "fxframe.h"

#include <gtest/gtest.h>

#include <math.h>

namespace {
struct Mix {
    uint32_t a, b;
    float mix;
    uint32_t expected;
};

class CrossfadeTest : public ::testing::TestWithParam<Mix> {};
} // namespace

// Each component on its own (no carry between them), the ends exact, and a mix outside 0..1 (or
// none at all) clamped.
TEST_P(CrossfadeTest, EachComponentMovesOnItsOwn) {
    const Mix &m = GetParam();
    uint32_t a[3] = {m.a, m.a, m.a}, b[3] = {m.b, m.b, m.b}, out[3] = {};
    DEMO_Crossfade(out, a, b, 3, m.mix);
    for (uint32_t pixel : out)
        EXPECT_EQ(pixel, m.expected) << std::hex << m.a << " to " << m.b << " at " << m.mix;
}

INSTANTIATE_TEST_SUITE_P(Mixes, CrossfadeTest,
                         ::testing::Values(Mix{0xFF102030u, 0xFFF0E0D0u, 0, 0xFF102030u},
                                           Mix{0xFF102030u, 0xFFF0E0D0u, 1, 0xFFF0E0D0u},
                                           Mix{0xFF00FF00u, 0xFFFF00FFu, 0.5f, 0xFF7F7F7Fu},
                                           Mix{0x00FF00FFu, 0x0000FF00u, 0.5f, 0x007F7F7Fu},
                                           Mix{0xFF102030u, 0xFFF0E0D0u, -3, 0xFF102030u},
                                           Mix{0xFF102030u, 0xFFF0E0D0u, 7, 0xFFF0E0D0u},
                                           Mix{0xFF102030u, 0xFFF0E0D0u, NAN, 0xFF102030u}));

TEST(DemoFade, AFullFadeIsBlackAFullFlashWhiteAndNoneLeavesThePicture) {
    uint32_t pixels[2] = {0xFF336699u, 0xFF000000u};
    DEMO_Fade(pixels, 2, 0, 0);
    EXPECT_EQ(pixels[0], 0xFF336699u);
    DEMO_Fade(pixels, 2, 1, 0);
    EXPECT_EQ(pixels[0], 0xFF000000u);
    pixels[0] = 0xFF336699u;
    DEMO_Fade(pixels, 2, 0, 1);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[1], 0xFFFFFFFFu);
}

namespace {
int32_t Ready(uint8_t *) { return 1; }
void Draw(uint8_t *, float) {}
void End(void) {}
} // namespace

// The screen is the largest part's, where the demo names none; a part no display could show
// is left out of the choice (its own start refuses it).
TEST(DemoSet, TheScreenIsTheLargestShowablePartsUnlessTheDemoNamesOne) {
    int32_t w1 = 320, h1 = 200, w2 = 640, h2 = 180, w3 = VIS_MAX_SIDE + 1, h3 = 4000, eight = 8;
    EffectHooks small = {&w1, &h1, &eight, Ready, Draw, End};
    EffectHooks wide = {&w2, &h2, &eight, Ready, Draw, End};
    EffectHooks huge = {&w3, &h3, &eight, Ready, Draw, End};
    DemoPart parts[3] = {{"small", &small}, {"wide", &wide}, {"huge", &huge}};
    DemoSettings settings = {"demo", NULL, 0, 0, NULL, 0, 0};
    DEMO_Set(parts, 3, &settings);
    EXPECT_EQ(VIS_Width, 640);
    EXPECT_EQ(VIS_Height, 200);
    settings.width = 800, settings.height = 600;
    DEMO_Set(parts, 3, &settings);
    EXPECT_EQ(VIS_Width, 800);
    EXPECT_EQ(VIS_Height, 600);
    settings.width = settings.height = 0;
    DEMO_Set(parts + 2, 1, &settings);
    EXPECT_EQ(VIS_Width, 320) << "no part can be shown: the framework's default";
    EXPECT_EQ(VIS_Height, 240);
}
