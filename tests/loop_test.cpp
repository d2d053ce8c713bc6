// The frame loop: one thing a pass, messages before frames, the clock, and how it ends.
#include "tests/core_test.h"

using Names = std::vector<std::string>;

// Helpers over the fake Windows record: QuitAfterFlips stops a run at a set number of frames, and
// LoopStart skips whatever the window's setup recorded before the loop first looks at the queue.
class LoopTest : public CoreTest {
  protected:
    // Ends the loop after `frames` flips.
    static void QuitAfterFlips(int frames) {
        // This runs at every flip, and the count already includes the flip being made, so with 1
        // the quit is posted straight after the first Primary.Flip, as
        // AQueuedMessageComesBeforeTheFrame expects.
        fake::script.onFlip = [frames] {
            if ((int)fake::Count("Primary.Flip") == frames)
                PostQuitMessage(0);
        };
    }
    // Where the loop starts in the record: the first look at the queue.
    static long LoopStart() { return fake::IndexOf("PeekMessageW"); }
};

// One pass that draws: a look at the queue, a timer reading, the effect's frame, two lock and
// unlock pairs on the back buffer, then the flip.
static const Names kFrame = {"PeekMessageW", "timeGetTime", "VIS_Frame",   "Back.Lock",
                             "Back.Unlock",  "Back.Lock",   "Back.Unlock", "Primary.Flip"};

TEST_F(LoopTest, AQueuedMessageComesBeforeTheFrame) {
    fake::Post(WM_KEYUP, 'A');
    QuitAfterFlips(1);
    ASSERT_EQ(RunWinMain(), 0);
    // The queued key-up takes the first pass in place of a frame, so the frame comes in the second
    // pass; the quit posted at its flip is taken in the third pass, which ends in VIS_Shutdown
    // with no further frame.
    Names expected = {"PeekMessageW", "GetMessageW", "TranslateMessage", "DispatchMessageA",
                      "DefWindowProcA"};
    expected.insert(expected.end(), kFrame.begin(), kFrame.end());
    expected.insert(expected.end(), {"PostQuitMessage", "PeekMessageW", "GetMessageW",
                                     "TranslateMessage", "DispatchMessageA", "VIS_Shutdown"});
    EXPECT_EQ(NamesFrom(LoopStart()), expected);
}

TEST_F(LoopTest, WhileActiveFramesFollowOneAnotherWithoutWaiting) {
    QuitAfterFlips(3);
    RunWinMain();
    EXPECT_EQ(fake::Count("VIS_Frame"), 3u);
    EXPECT_EQ(fake::Count("Primary.Flip"), 3u);
    EXPECT_EQ(fake::Count("WaitMessage"), 0u);
    // The look at the queue names no window, filters nothing and leaves the message in place;
    // GetMessageW then takes it, as the records above show.
    EXPECT_EQ(fake::CallsTo("PeekMessageW")[0].args, (std::vector<uint64_t>{0, 0, 0, PM_NOREMOVE}));
    EXPECT_EQ(fake::CallsTo("VIS_Frame")[0].args[0], (uint64_t)(uintptr_t)FrameBuffer);
}

TEST_F(LoopTest, WhileInactiveItWaitsAndDrawsNothing) {
    // The window starts inactive, so the loop's first pass waits instead of drawing.
    fake::script.activateOnShow = false;
    // The first wait ends with the activation; the second frame ends the run.
    fake::script.onWait = [] { fake::Post(WM_ACTIVATEAPP, 1); };
    QuitAfterFlips(2);
    RunWinMain();
    // The activation also starts a new measuring window for the readout.
    Names expected = {"PeekMessageW",     "WaitMessage",      "PeekMessageW", "GetMessageW",
                      "TranslateMessage", "DispatchMessageA", "GetTickCount", "DefWindowProcA"};
    Names actual = NamesFrom(LoopStart());
    // Only the start of the record is compared, since what follows depends on how the two frames
    // run.
    actual.resize(expected.size());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(fake::Count("WaitMessage"), 1u);
    EXPECT_EQ(fake::Count("VIS_Frame"), 2u);
}

TEST_F(LoopTest, LosingTheActivationStopsFrames) {
    // Two frames, then the activation goes; the wait that follows brings the quit.
    fake::script.onFlip = [] {
        if (fake::Count("Primary.Flip") == 2)
            fake::Post(WM_ACTIVATEAPP, 0);
    };
    fake::script.onWait = [] { PostQuitMessage(0); };
    RunWinMain();
    EXPECT_EQ(fake::Count("VIS_Frame"), 2u);
    EXPECT_EQ(fake::Count("WaitMessage"), 1u);
    // IndexOf gives the first record of a name, so the wait comes after the first flip and no
    // frame is drawn while inactive.
    EXPECT_GT(fake::IndexOf("WaitMessage"), (long)fake::IndexOf("Primary.Flip"));
}

class QuitCodeTest : public LoopTest, public ::testing::WithParamInterface<WPARAM> {};

TEST_P(QuitCodeTest, TheQuitMessageIsDispatchedAndEndsTheLoopInThatPass) {
    fake::Post(WM_QUIT, GetParam());
    // The quit names no window, and the key-down queued after it is still in the queue when the
    // run ends.
    fake::queue.back().hwnd = NULL;
    fake::Post(WM_KEYDOWN, VK_SPACE); // never taken
    EXPECT_EQ(RunWinMain(), (int)GetParam());
    Names expected = {"PeekMessageW", "GetMessageW", "TranslateMessage", "DispatchMessageA",
                      "VIS_Shutdown"};
    EXPECT_EQ(NamesFrom(LoopStart()), expected);
    EXPECT_EQ(fake::queue.size(), 1u);
    EXPECT_EQ(FpsVisible, 0);
}

// A code of 7 shows that the quit's own wParam is returned, not a fixed 0.
INSTANTIATE_TEST_SUITE_P(Codes, QuitCodeTest, ::testing::Values(0u, 7u));

TEST_F(LoopTest, EscapeQuitsThroughTheWindowsOwnClose) {
    fake::Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(RunWinMain(), 0);
    std::vector<fake::Call> posts = fake::CallsTo("PostMessageA");
    ASSERT_EQ(posts.size(), 1u);
    // The window's handle in the fake record is 0x1234, so Escape posts WM_CLOSE to it; the close
    // then brings the one PostQuitMessage.
    EXPECT_EQ(posts[0].args, (std::vector<uint64_t>{0x1234, WM_CLOSE, 0, 0}));
    EXPECT_EQ(fake::Count("PostQuitMessage"), 1u);
    EXPECT_EQ(fake::Count("VIS_Frame"), 0u) << "messages keep taking priority over frames";
}

// The timer's first reading is the start; each reading after it belongs to one frame, and seconds
// are what that frame is given.
struct ClockCase {
    DWORD start;
    std::vector<DWORD> readings;
    std::vector<float> seconds;
};

class ClockTest : public LoopTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, SecondsCountFromTheStartAcrossTheTimersWrap) {
    const ClockCase &c = GetParam();
    fake::script.times = {c.start};
    fake::script.times.insert(fake::script.times.end(), c.readings.begin(), c.readings.end());
    QuitAfterFlips((int)c.readings.size());
    RunWinMain();
    EXPECT_EQ(fake::frameSeconds, c.seconds);
}

// Traced through the wrap: the start 0xFFFFFC18 is 1000 below it, so 0xFFFFFFFF gives 999 ms
// (0.999), 0x10 gives 1000 + 16 = 1016 ms (1.016), and 0x3E8 gives 2000 ms (2.0); from 0xFFFFFFFF,
// 0x7FFFFFFF is 2^31 ms.
INSTANTIATE_TEST_SUITE_P(
    Readings, ClockTest,
    ::testing::Values(
        ClockCase{1000, {1000, 1250, 61000}, {0.0f, 0.25f, 60.0f}},
        ClockCase{0xFFFFFC18u, {0xFFFFFFFFu, 0x10u, 0x3E8u}, {0.999f, 1.016f, 2.0f}},
        ClockCase{0xFFFFFFFFu, {0x0u, 0x7FFFFFFFu}, {0.001f, (float)(2147483648.0 / 1000.0)}}));
