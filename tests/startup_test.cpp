// Start-up: the order of its steps, the two modes, and every way it can fail.
#include "tests/core_test.h"

#include <functional>

using Names = std::vector<std::string>;

// Adds nothing to CoreTest; it only groups the start-up tests under one name, and every test here
// begins from CoreTest's reset fakes.
class StartupTest : public CoreTest {};

TEST_F(StartupTest, RunsItsStepsInOrderThenTheLoop) {
    // One quit message is queued so that the message loop ends on its first message and RunWinMain
    // returns.
    fake::Post(WM_QUIT, 0);
    // A quit message with no window belongs to the thread rather than to MainWindow.
    fake::queue.back().hwnd = NULL;
    ASSERT_EQ(RunWinMain(), 0);
    // The quit message itself is peeked, fetched, translated and dispatched once before the loop
    // ends. Only then does VIS_Shutdown run, last, with nothing torn down after it.
    Names expected = {"LoadIconA",
                      "LoadCursorA",
                      "RegisterClassA",
                      "GetSystemMetrics",
                      "GetSystemMetrics",
                      "CreateWindowExA",
                      "ShowWindow",
                      "DefWindowProcA", // the activation sent while showing
                      "UpdateWindow",
                      "SetFocus",
                      "DirectDrawCreateEx",
                      "Device.SetCooperativeLevel",
                      "Device.SetDisplayMode",
                      "Device.CreateSurface",
                      "Primary.GetAttachedSurface",
                      "Back.GetSurfaceDesc",
                      "GetTickCount",
                      "VIS_Init",
                      "timeGetTime",
                      "PeekMessageW",
                      "GetMessageW",
                      "TranslateMessage",
                      "DispatchMessageA",
                      "VIS_Shutdown"};
    EXPECT_EQ(fake::Names(), expected);
    EXPECT_EQ(MainWindow, fake::script.window);
    // The activation sent while showing the window leaves the program marked active.
    EXPECT_EQ(AppActive, 1);
    // A successful start-up shows no message box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartupTest, TakesTheStartTimeJustBeforeTheLoop) {
    // One scripted time value; StartTime must hold it, so it comes from the reading taken right
    // before the message loop, not from the earlier GetTickCount.
    fake::script.times = {123456};
    fake::Post(WM_QUIT);
    RunWinMain();
    EXPECT_EQ(StartTime, 123456u);
}

// One mode: the depth the effect asks for, the depth start-up asks the display for, and whether
// frames pass through ConvertBuffer and Palette.
struct ModeCase {
    int32_t depth;
    uint64_t displayDepth;
    bool paletted;
};

class ModeTest : public CoreTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, SizesBuffersAndAsksForTheDisplayDepth) {
    const ModeCase &c = GetParam();
    VIS_Depth = c.depth;
    fake::Post(WM_QUIT);
    ASSERT_EQ(RunWinMain(), 0);

    std::vector<fake::Call> modes = fake::CallsTo("Device.SetDisplayMode");
    ASSERT_EQ(modes.size(), 1u);
    // Depth 8 asks the display for 32 bits; the other depths ask for their own.
    EXPECT_EQ(modes[0].args, (std::vector<uint64_t>{320, 240, c.displayDepth, 0, 0}));
    ASSERT_NE(FrameBuffer, nullptr);
    // The effect is handed FrameBuffer as its first argument, so it draws straight into that
    // buffer.
    EXPECT_EQ(fake::CallsTo("VIS_Init")[0].args[0], (uint64_t)(uintptr_t)FrameBuffer);
    // Writing the whole of each buffer: the sanitizer build catches one that is too small.
    size_t frameBytes = (size_t)(320 * 240 * c.depth) >> 3;
    // Bytes in one frame at this depth, e.g. 320*240*16>>3 = 153600 for depth 16, 230400 for depth
    // 24.
    if (c.paletted) {
        frameBytes = 320 * 240;
        ASSERT_NE(ConvertBuffer, nullptr);
        // The conversion buffer must hold 320*240 pixels of 4 bytes, 307200 bytes, matching the
        // 32-bit display of the paletted mode.
        memset(ConvertBuffer, 1, 320 * 240 * 4);
        EXPECT_TRUE(fake::initBufferZero);
        EXPECT_EQ(Palette[0], 0xFF000000u);
        EXPECT_EQ(Palette[255], 0xFFFFFFFFu);
    } else {
        // Native modes need no conversion buffer.
        EXPECT_EQ(ConvertBuffer, nullptr);
        for (uint32_t entry : Palette)
            ASSERT_EQ(entry, 0u) << "native mode leaves the palette alone";
    }
    memset(FrameBuffer, 1, frameBytes);
}

// Only depth 8 is paletted; the depths 16, 24 and 32 each display as they are drawn.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         ::testing::Values(ModeCase{8, 32, true}, ModeCase{16, 16, false},
                                           ModeCase{32, 32, false}, ModeCase{24, 24, false}));

struct FailureCase {
    const char *name;
    // Run before RunWinMain to make one step of start-up fail through the fakes.
    std::function<void()> arrange;
    Names boxes; // caption|text|style|owner, owner 4660 being the main window
    // Functions that must not be reached once the arranged step has failed.
    Names neverCalled;
};

class StartupFailureTest : public CoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailureTest, ShowsItsBoxesAndExitsWithOne) {
    const FailureCase &c = GetParam();
    // Each case arranges a single failure; all else keeps CoreTest's defaults.
    c.arrange();
    EXPECT_EQ(RunWinMain(), 1);
    // A DirectDraw step that fails shows its own box, owned by the main window, before the unowned
    // DDRAW_Init box; window failures show only the WIN_Init box.
    EXPECT_EQ(Boxes(), c.boxes);
    for (const std::string &name : c.neverCalled)
        EXPECT_EQ(fake::Count(name), 0u) << name;
    // Nothing is torn down after a failure.
    EXPECT_EQ(fake::Count("Device.Release") + fake::Count("Primary.Release") +
                  fake::Count("Back.Release"),
              0u);
}

// Boxes for a failed start-up stage: no owner, because the window either does not exist yet or is
// not used.
static const char *kWin = "ERROR|WIN_Init|48|0";
static const char *kDdraw = "ERROR|DDRAW_Init|48|0";
// Back-buffer failures come after the device, screen and primary surface are set up, yet before
// the effect is started, so neither the effect, the loop nor VIS_Shutdown runs.
static const Names kLoop = {"VIS_Init", "timeGetTime", "PeekMessageW", "VIS_Shutdown"};

// Test names come from each case's name. EffectRefuses shows VIS_Shutdown runs only after VIS_Init
// succeeded, and a back buffer of the wrong depth or with no description is reported like a
// missing mode.
INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureTest,
    ::testing::Values(FailureCase{"ClassNotRegistered",
                                  [] { fake::script.classAtom = 0; },
                                  {kWin},
                                  {"CreateWindowExA", "DirectDrawCreateEx", "VIS_Init",
                                   "PeekMessageW"}},
                      FailureCase{"WindowNotCreated",
                                  [] { fake::script.window = NULL; },
                                  {kWin},
                                  {"ShowWindow", "DirectDrawCreateEx", "VIS_Init", "PeekMessageW"}},
                      FailureCase{"NoDevice",
                                  [] { fake::script.create = DDERR_GENERIC; },
                                  {"Error|Could not create Direct Draw Instance\n|0|4660", kDdraw},
                                  {"Device.SetCooperativeLevel", "VIS_Init", "PeekMessageW"}},
                      FailureCase{"NoExclusiveMode",
                                  [] { fake::script.cooperate = DDERR_GENERIC; },
                                  {"Error|Could not take control of the screen\n|0|4660", kDdraw},
                                  {"Device.SetDisplayMode", "VIS_Init"}},
                      // No mode, and a desktop of a depth no frame converts to.
                      FailureCase{"NoMode",
                                  [] {
                                      VIS_Depth = 16;
                                      fake::script.mode = DDERR_INVALIDMODE;
                                      fake::script.bitCount = 8;
                                  },
                                  {"Error|Video mode not found\n|0|4660", kDdraw},
                                  {"VIS_Init"}},
                      FailureCase{"NoPrimary",
                                  [] { fake::script.surface = DDERR_GENERIC; },
                                  {"Error|Could not create the primary surface\n|0|4660", kDdraw},
                                  {"Primary.GetAttachedSurface", "VIS_Init"}},
                      FailureCase{"NoBackBuffer",
                                  [] { fake::script.attached = DDERR_GENERIC; },
                                  {"Error|Could not get the back surface\n|0|4660", kDdraw},
                                  kLoop},
                      FailureCase{"BackBufferOfAnotherDepth",
                                  [] { fake::script.bitCount = 16; },
                                  {"Error|Video mode not found\n|0|4660", kDdraw},
                                  kLoop},
                      FailureCase{"BackBufferNotDescribed",
                                  [] { fake::script.describe = DDERR_GENERIC; },
                                  {"Error|Video mode not found\n|0|4660", kDdraw},
                                  kLoop},
                      FailureCase{"EffectRefuses",
                                  [] { fake::script.visInit = 0; },
                                  {"ERROR|VIS_Init|48|0"},
                                  {"timeGetTime", "PeekMessageW", "VIS_Shutdown"}}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// A program started by a script, or on a machine with no desktop, still says why it ended. A box
// that could not be shown answers 0 on Windows, -1 under Wine when its desktop did not come up.
TEST_F(StartupTest, BoxesThatCannotBeShownAreSaidOnStandardError) {
    for (int answer : {0, -1}) {
        SCOPED_TRACE(answer);
        // One test body runs both answers, so the fakes are reset by hand before each round.
        SetUp();
        fake::script.box = answer;
        // Failing device creation makes start-up try two boxes, both of which now go unshown.
        fake::script.create = DDERR_GENERIC;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunWinMain(), 1);
        // Each unshown box is written as caption, colon, text; the first text already ends in a
        // newline and gets no second one, while DDRAW_Init gets one added.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Error: Could not create Direct Draw Instance\nERROR: DDRAW_Init\n");
    }
}

// With the default box answer the box counts as shown, so standard error stays empty.
TEST_F(StartupTest, BoxesShownAreNotSaidTwice) {
    fake::script.window = NULL;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Boxes(), Names{kWin});
}

TEST_F(StartupTest, WindowFailureAllocatesNothing) {
    fake::script.window = NULL;
    RunWinMain();
    // Start-up stops at the window, before any frame or conversion buffer is made.
    EXPECT_EQ(FrameBuffer, nullptr);
    EXPECT_EQ(ConvertBuffer, nullptr);
    EXPECT_EQ(fake::Count("RegisterClassA"), 1u) << "the class stays registered";
}
