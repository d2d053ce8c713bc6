// The frames-per-second figure, its measuring window and the readout in the back buffer.
#include "tests/core_test.h"

// The fake display records each flip and each GDI call on the back buffer, which is what these
// tests inspect.
class FpsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        UseFakeDisplay();
    }
    // Text of the most recent TextOutA, or empty when nothing was written.
    static std::string LastReadout() {
        std::vector<fake::Call> texts = fake::CallsTo("TextOutA");
        return texts.empty() ? "" : texts.back().texts[0];
    }
};

// The 59 flips at tick 10000 stay inside the window. The 60th, 1001 ms later, closes it: 60 * 1000
// / 1001 gives about 59.94, shown as "59.9 fps". The count then restarts at 0 from that tick.
TEST_F(FpsTest, SixtyFramesOver1001MillisecondsRead59Point9) {
    FpsTick = 10000;
    FpsVisible = 1;
    fake::script.tick = 10000;
    for (int i = 0; i < 59; i++)
        DDRAW_Flip();
    fake::script.tick = 11001;
    DDRAW_Flip();
    EXPECT_FLOAT_EQ(Fps, (float)(60 * 1000.0 / 1001));
    EXPECT_EQ(LastReadout(), "59.9 fps");
    EXPECT_EQ(FpsFrames, 0);
    EXPECT_EQ(FpsTick, 11001u);
}

// Exactly 1000 ms does not close the window; it closes only past that. The frame is counted, 60,
// and Fps keeps its earlier 0.
TEST_F(FpsTest, AWindowOfExactlyOneSecondStaysOpen) {
    FpsTick = 10000;
    FpsVisible = 1;
    FpsFrames = 59;
    fake::script.tick = 11000;
    DDRAW_Flip();
    EXPECT_EQ(Fps, 0.0f);
    EXPECT_EQ(FpsFrames, 60);
    EXPECT_EQ(FpsTick, 10000u);
    EXPECT_EQ(LastReadout(), "0.0 fps");
}

TEST_F(FpsTest, TheFigureUsesAFreshReadingAndTheNextWindowAThird) {
    FpsTick = 0;
    FpsVisible = 1;
    FpsFrames = 99;
    // The clock answers these in turn: 2000 shows the window is over, 4000 times the figure, and
    // 4100 starts the next window.
    fake::script.ticks = {2000, 4000, 4100};
    DDRAW_Flip();
    EXPECT_FLOAT_EQ(Fps, 25.0f); // 100 frames over the second reading's 4000 ms
    EXPECT_EQ(FpsTick, 4100u);
}

TEST_F(FpsTest, TheWindowMeasuresElapsedTimeAcrossTheTicksWrap) {
    // The window started 256 ms before the tick count wrapped.
    FpsTick = 0xFFFFFF00u;
    FpsVisible = 1;
    // Unsigned subtraction wraps: 0x10 - 0xFFFFFF00 is 0x110, or 272 ms, so the start tick is
    // kept.
    fake::script.tick = 0x10; // 272 ms later: still open
    DDRAW_Flip();
    EXPECT_EQ(FpsTick, 0xFFFFFF00u);
    EXPECT_EQ(Fps, 0.0f);
    // 0x3E9 - 0xFFFFFF00 is 0x4E9, or 1257 ms, over the 2 frames counted.
    fake::script.tick = 0x3E9; // 1257 ms later: closes
    DDRAW_Flip();
    EXPECT_FLOAT_EQ(Fps, (float)(2 * 1000.0 / 1257));
}

// The frame count must hold past INT32_MAX. After the second flip it is INT32_MAX + 2 frames over
// 1000000 ms.
TEST_F(FpsTest, CountingGoesOnPastTwoToTheThirtyOne) {
    FpsFrames = INT32_MAX;
    DDRAW_Flip();
    EXPECT_EQ(FpsFrames, (int64_t)INT32_MAX + 1);
    FpsVisible = 1;
    fake::script.tick = 1000000; // a window of 1000 s
    DDRAW_Flip();
    EXPECT_FLOAT_EQ(Fps, (float)(((double)INT32_MAX + 2) * 1000.0 / 1000000));
}

struct FormatCase {
    float fps;
    const char *text;
};

class FormatTest : public FpsTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, WritesTheFigureWhiteOnTheFrameAtTheCorner) {
    Fps = GetParam().fps;
    FpsVisible = 1;
    DDRAW_Flip();
    std::vector<std::string> expected = {"Back.GetDC", "SetBkMode",      "SetTextColor",
                                         "TextOutA",   "Back.ReleaseDC", "Primary.Flip"};
    std::vector<std::string> names = fake::Names();
    // Clock reads are dropped from the list, so only the drawing order and the flip are compared.
    names.erase(std::remove(names.begin(), names.end(), "GetTickCount"), names.end());
    EXPECT_EQ(names, expected);
    // Every GDI call gets the same DC, 0xDC, and Back.ReleaseDC hands back that one.
    EXPECT_EQ(fake::CallsTo("SetBkMode")[0].args, (std::vector<uint64_t>{0xDC, TRANSPARENT}));
    // White as GDI reads a colour: 0x00BBGGRR. All 32 bits set is CLR_INVALID, drawn as nothing.
    EXPECT_EQ(fake::CallsTo("SetTextColor")[0].args, (std::vector<uint64_t>{0xDC, 0x00FFFFFF}));
    fake::Call text = fake::CallsTo("TextOutA")[0];
    EXPECT_EQ(text.texts[0], GetParam().text);
    // The text goes at (0, 0) with its exact length.
    EXPECT_EQ(text.args, (std::vector<uint64_t>{0xDC, 0, 0, strlen(GetParam().text)}));
    EXPECT_EQ(fake::CallsTo("Back.ReleaseDC")[0].args[0], 0xDCu);
}

// One decimal place is kept: 3.14159 gives "3.1", and 1234.5 keeps every whole digit.
INSTANTIATE_TEST_SUITE_P(Figures, FormatTest,
                         ::testing::Values(FormatCase{0.0f, "0.0 fps"},
                                           FormatCase{75.0f, "75.0 fps"},
                                           FormatCase{1234.5f, "1234.5 fps"},
                                           FormatCase{3.14159f, "3.1 fps"}));

// With GetDC failing, nothing is drawn and nothing is released, yet the flip is made and DD_OK
// returned.
TEST_F(FpsTest, AFailedGetDCDrawsNoTextButStillFlips) {
    FpsVisible = 1;
    fake::script.getDC = DDERR_GENERIC;
    EXPECT_EQ(DDRAW_Flip(), DD_OK);
    EXPECT_EQ(fake::Count("TextOutA"), 0u);
    EXPECT_EQ(fake::Count("Back.ReleaseDC"), 0u);
    EXPECT_EQ(fake::Count("Primary.Flip"), 1u);
}

TEST_F(FpsTest, WhileHiddenTheClockIsNotReadAndNothingIsDrawn) {
    // Any value other than 1 counts as hidden: 0, 2 and -1 each record only the flip, with no
    // clock read, but the frames are still counted.
    for (int32_t flag : {0, 2, -1}) {
        FpsVisible = flag;
        DDRAW_Flip();
    }
    EXPECT_EQ(fake::Names(),
              (std::vector<std::string>{"Primary.Flip", "Primary.Flip", "Primary.Flip"}));
    EXPECT_EQ(FpsFrames, 3);
}

struct ToggleCase {
    int32_t start;
    std::vector<int32_t> afterEachToggle;
};

class ToggleTest : public FpsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, TogglesBetweenShownAndHidden) {
    DDRAW_SetFpsVisible(GetParam().start);
    EXPECT_EQ(FpsVisible, GetParam().start);
    std::vector<int32_t> seen;
    for (size_t i = 0; i < GetParam().afterEachToggle.size(); i++) {
        DDRAW_ToggleFps();
        seen.push_back(FpsVisible);
    }
    EXPECT_EQ(seen, GetParam().afterEachToggle);
}

// From 0 a toggle gives 1, and from any other value it gives 0, so 2 and -7 behave like 1.
INSTANTIATE_TEST_SUITE_P(Flags, ToggleTest,
                         ::testing::Values(ToggleCase{0, {1, 0}}, ToggleCase{1, {0, 1}},
                                           ToggleCase{2, {0, 1}}, ToggleCase{-7, {0, 1}}));

// A pause (the readout hidden, or the program inactive) is not averaged into the next figure:
// the measuring window starts again at that moment.
struct RestartCase {
    const char *name;
    // Runs with the clock at 20000, after 13 frames were counted from 10000. Without a restart,
    // the next figure would mix in those frames and the 10 s pause.
    std::function<void()> resume; // at tick 20000, after frames counted since tick 10000
};

class FpsRestartTest : public FpsTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(FpsRestartTest, TheFirstFigureAfterAPauseIsATrueOne) {
    FpsTick = 10000;
    FpsFrames = 13;
    fake::script.tick = 20000;
    GetParam().resume();
    FpsVisible = 1;
    for (int i = 0; i < 59; i++)
        DDRAW_Flip();
    fake::script.tick = 21001;
    // With the window restarted at 20000, 60 frames over 1001 ms read 59.9 again.
    DDRAW_Flip();
    EXPECT_EQ(LastReadout(), "59.9 fps");
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, FpsRestartTest,
    ::testing::Values(RestartCase{"ToggledOn", [] { DDRAW_ToggleFps(); }},
                      RestartCase{"SetVisible", [] { DDRAW_SetFpsVisible(1); }},
                      RestartCase{"Activated",
                                  [] {
                                      // Cleared first so that the message is a change from
                                      // inactive to active.
                                      AppActive = 0;
                                      WIN_WndProc(fake::script.window, WM_ACTIVATEAPP, 1, 0);
                                  }}),
    [](const ::testing::TestParamInfo<RestartCase> &info) { return info.param.name; });

TEST_F(FpsTest, ShowingItAgainWhileShownKeepsTheWindow) {
    FpsTick = 10000;
    FpsVisible = 1;
    fake::script.tick = 10500;
    // Showing while already shown leaves the window start at 10000 rather than moving it to 10500.
    DDRAW_SetFpsVisible(1);
    EXPECT_EQ(FpsTick, 10000u);
}

// A host that keeps the effect's clock (the live host) has the readout give the time too.
TEST_F(FpsTest, TheReadoutGivesTheEffectsTimeWhereAHostAsks) {
    FpsVisible = 1;
    Fps = 59.94f;
    Display.readoutTime = 1;
    Display.readoutSeconds = 12.34f;
    DDRAW_Flip();
    // Both figures round to one decimal: 59.94 gives 59.9 and 12.34 gives 12.3.
    EXPECT_EQ(LastReadout(), "59.9 fps 12.3 s");
    // Set back so it does not carry into later tests.
    Display.readoutTime = 0;
}

TEST_F(FpsTest, ANoticeIsWrittenUnderTheReadoutWhileSet) {
    // A notice is drawn even with the readout hidden, so it is the only text.
    Display.notice = "build failed";
    DDRAW_Flip();
    std::vector<fake::Call> texts = fake::CallsTo("TextOutA");
    ASSERT_EQ(texts.size(), 1u) << "the notice alone: the readout is hidden";
    EXPECT_EQ(texts[0].texts[0], " build failed ") << "a margin each side, clear of the edge";
    EXPECT_EQ(texts[0].args[2], 10u) << "on the line under the readout's";
    std::vector<fake::Call> modes = fake::CallsTo("SetBkMode"), fills = fake::CallsTo("SetBkColor");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].args[1], (uint64_t)OPAQUE) << "on a background of its own, over any picture";
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args[1], 0u) << "black";
    Display.notice = NULL;
    // With the notice cleared, the second flip writes no text, and the count stays at 1.
    DDRAW_Flip();
    EXPECT_EQ(fake::Count("TextOutA"), 1u);
}
