// The keyboard and the mouse as an effect reads them: messages through the window procedure,
// counted per frame by the loop.
#include "tests/core_test.h"

#include "input/input.h"

struct KeySeen {
    int32_t down, pressed, released;
    bool operator==(const KeySeen &o) const {
        return down == o.down && pressed == o.pressed && released == o.released;
    }
};

static void PrintTo(const KeySeen &k, std::ostream *os) {
    *os << "{down " << k.down << ", pressed " << k.pressed << ", released " << k.released << "}";
}

// One step of a case: a message to the window, or (message 0) a frame, after which the effect
// reads key 'A'.
struct Step {
    UINT message;
    LPARAM lParam;
};
static const LPARAM kRepeat = 1L << 30; // the key was already down: the keyboard's repeat

struct KeyCase {
    const char *name;
    std::vector<Step> steps;
    std::vector<KeySeen> frames; // what each frame reads of 'A'
};

class KeyTest : public CoreTest, public ::testing::WithParamInterface<KeyCase> {};

// The loop draws each frame; the effect's frame hook reads the key.
TEST_P(KeyTest, EachFrameSeesWhatHappenedSinceTheLast) {
    std::vector<KeySeen> seen;
    fake::script.onFrame = [&](uint8_t *, float) {
        seen.push_back({KEY_Down('A'), KEY_Pressed('A'), KEY_Released('A')});
    };
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    for (const Step &step : GetParam().steps) {
        if (step.message)
            fake::Post(step.message, 'A', step.lParam);
        while (!fake::queue.empty())
            ASSERT_EQ(HOST_Pass(), HOST_MESSAGE);
        if (!step.message)
            HOST_Pass(); // nothing queued: one frame
    }
    EXPECT_EQ(seen, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        KeyCase{"TapWithinOneFrame",
                {{WM_KEYDOWN, 0}, {WM_KEYUP, 0}, {0, 0}, {0, 0}},
                {{0, 1, 1}, {0, 0, 0}}},
        KeyCase{"HeldOverFrames",
                {{WM_KEYDOWN, 0}, {0, 0}, {0, 0}, {WM_KEYUP, 0}, {0, 0}},
                {{1, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
        KeyCase{"RepeatIsNoNewPress",
                {{WM_KEYDOWN, 0}, {0, 0}, {WM_KEYDOWN, kRepeat}, {WM_KEYDOWN, kRepeat}, {0, 0}},
                {{1, 1, 0}, {1, 0, 0}}},
        KeyCase{"TwoTapsInOneFrameCountOnce",
                {{WM_KEYDOWN, 0}, {WM_KEYUP, 0}, {WM_KEYDOWN, 0}, {WM_KEYUP, 0}, {0, 0}},
                {{0, 1, 1}}},
        KeyCase{"AltHeldSendsSystemKeys",
                {{WM_SYSKEYDOWN, 0}, {0, 0}, {WM_SYSKEYUP, 0}, {0, 0}},
                {{1, 1, 0}, {0, 0, 1}}},
        KeyCase{"ReleaseOfAKeyNeverSeenDown", {{WM_KEYUP, 0}, {0, 0}}, {{0, 0, 0}}},
        KeyCase{
            "LosingTheFocusLetsGo", {{WM_KEYDOWN, 0}, {0, 0}, {WM_ACTIVATEAPP, 0}}, {{1, 1, 0}}}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(KeyTest, LosingTheFocusReleasesEveryKey) {
    ASSERT_EQ(WIN_Init(NULL, SW_SHOWDEFAULT), 1);
    WIN_WndProc(MainWindow, WM_KEYDOWN, 'A', 0);
    WIN_WndProc(MainWindow, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(KEY_Down('A'), 0);
}

TEST_F(KeyTest, EscapeAndSpaceKeepTheirMeaningAndReachTheEffect) {
    ASSERT_EQ(WIN_Init(NULL, SW_SHOWDEFAULT), 1);
    WIN_WndProc(MainWindow, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(FpsVisible, 1);
    WIN_WndProc(MainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(fake::CallsTo("PostMessageA").at(0).args[1], (uint64_t)WM_CLOSE);
    KEY_StartFrame();
    EXPECT_EQ(KEY_Pressed(VK_SPACE), 1);
    EXPECT_EQ(KEY_Pressed(VK_ESCAPE), 1);
}

TEST_F(KeyTest, CodesOutsideTheTableAreNeverDown) {
    for (int32_t key : {-1, 256, 0x7FFFFFFF}) {
        EXPECT_EQ(KEY_Down(key), 0);
        EXPECT_EQ(KEY_Pressed(key), 0);
        EXPECT_EQ(KEY_Released(key), 0);
    }
}

TEST_F(KeyTest, TypedCharactersComeInOrderAndTheOldestGoFirstPastSixtyFour) {
    ASSERT_EQ(WIN_Init(NULL, SW_SHOWDEFAULT), 1);
    EXPECT_EQ(KEY_Char(), 0);
    for (int i = 0; i < 70; i++)
        WIN_WndProc(MainWindow, WM_CHAR, (WPARAM)(0x100 + i), 1);
    for (int i = 6; i < 70; i++)
        ASSERT_EQ(KEY_Char(), 0x100 + i);
    EXPECT_EQ(KEY_Char(), 0);
}

// Windows gives characters past U+FFFF as two UTF-16 halves: one character, its code point. A
// half without its partner is dropped; other platforms give the code point whole.
TEST_F(KeyTest, TypedCharactersPastTheBasicPlaneComeWhole) {
    ASSERT_EQ(WIN_Init(NULL, SW_SHOWDEFAULT), 1);
    for (WPARAM unit : {0xD83D, 0xDE00, 0x142, 0xDE00, 0xD83D, 0x41, 0x1F600})
        WIN_WndProc(MainWindow, WM_CHAR, unit, 1);
    EXPECT_EQ(KEY_Char(), 0x1F600); // the two halves of U+1F600
    EXPECT_EQ(KEY_Char(), 0x142);
    EXPECT_EQ(KEY_Char(), 0x41); // a high half followed by no low one is dropped
    EXPECT_EQ(KEY_Char(), 0x1F600);
    EXPECT_EQ(KEY_Char(), 0);
}

static LPARAM At(int x, int y) { return (LPARAM)(((uint32_t)(uint16_t)y << 16) | (uint16_t)x); }

struct PointCase {
    const char *name;
    int path;             // DDRAW_EXCLUSIVE, DDRAW_SCALED, DDRAW_DESKTOP
    int32_t frameH;       // 240, or 200 shown at 4:3
    int clientX, clientY; // where the pointer is in the window
    int32_t over, x, y;   // what MOUSE_Get says
};

class PointerTest : public CoreTest, public ::testing::WithParamInterface<PointCase> {
  protected:
    // The frame shown on the path: its own mode; 640 x 480 with the frame 2x at (0, 0); a
    // 1000 x 800 window with the frame 3x at (20, 40).
    static void Show(int path, int32_t frameH) {
        fake::script.client = RECT{0, 0, 1000, 800};
        if (path != DDRAW_EXCLUSIVE)
            fake::script.mode = DDERR_UNSUPPORTED;
        if (path == DDRAW_SCALED)
            fake::script.listed = {{640, 480, 32}};
        if (frameH == 200)
            DDRAW_SetAspect(4, 3);
        ASSERT_EQ(DDRAW_Init(320, frameH, 32, (HWND)0x1234), 1);
        ASSERT_EQ(Display.path, path);
    }
};

TEST_P(PointerTest, ThePointerIsInFramePixels) {
    const PointCase &c = GetParam();
    Show(c.path, c.frameH);
    WIN_WndProc((HWND)0x1234, WM_MOUSEMOVE, 0, At(c.clientX, c.clientY));
    int32_t x = 99, y = 99;
    EXPECT_EQ(MOUSE_Get(&x, &y, NULL), c.over);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PointerTest,
    ::testing::Values(PointCase{"OwnModeCorner", DDRAW_EXCLUSIVE, 240, 319, 239, 1, 319, 239},
                      PointCase{"OwnModePastTheEdge", DDRAW_EXCLUSIVE, 240, 320, 0, 0, 320, 0},
                      PointCase{"LargerModeAt2x", DDRAW_SCALED, 240, 639, 1, 1, 319, 0},
                      PointCase{"WindowAt3xFirstPixel", DDRAW_DESKTOP, 240, 20, 40, 1, 0, 0},
                      PointCase{"WindowAt3xLastPixel", DDRAW_DESKTOP, 240, 979, 759, 1, 319, 239},
                      PointCase{"WindowAt3xLeftBorder", DDRAW_DESKTOP, 240, 19, 40, 0, -1, 0},
                      PointCase{"WindowAt3xRightBorder", DDRAW_DESKTOP, 240, 980, 100, 0, 320, 20},
                      PointCase{"WindowAt3xTopBorder", DDRAW_DESKTOP, 240, 500, 0, 0, 160, -14},
                      PointCase{"WindowLeftOfItself", DDRAW_DESKTOP, 240, -40, 40, 0, -20, 0},
                      PointCase{"FourThirdsLastRow", DDRAW_DESKTOP, 200, 979, 759, 1, 319, 199},
                      PointCase{"FourThirdsMiddle", DDRAW_DESKTOP, 200, 500, 400, 1, 160, 100}),
    [](const ::testing::TestParamInfo<PointCase> &info) { return std::string(info.param.name); });

TEST_F(PointerTest, NoPointerSeenOrLeftIsNotOverThePicture) {
    Show(DDRAW_EXCLUSIVE, 240);
    EXPECT_EQ(MOUSE_Get(NULL, NULL, NULL), 0);
    WIN_WndProc((HWND)0x1234, WM_MOUSEMOVE, 0, At(10, 10));
    EXPECT_EQ(MOUSE_Get(NULL, NULL, NULL), 1);
    // Leaving is asked for once, and asked again after each leave.
    EXPECT_EQ(fake::Count("TrackMouseEvent"), 1u);
    WIN_WndProc((HWND)0x1234, WM_MOUSEMOVE, 0, At(11, 10));
    EXPECT_EQ(fake::Count("TrackMouseEvent"), 1u);
    WIN_WndProc((HWND)0x1234, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(MOUSE_Get(NULL, NULL, NULL), 0);
    WIN_WndProc((HWND)0x1234, WM_MOUSEMOVE, 0, At(12, 10));
    EXPECT_EQ(fake::Count("TrackMouseEvent"), 2u);
    EXPECT_EQ(fake::CallsTo("TrackMouseEvent")[0].args,
              (std::vector<uint64_t>{sizeof(TRACKMOUSEEVENT), TME_LEAVE, 0x1234}));
}

TEST_F(PointerTest, AClickShorterThanAFrameIsSeenOnce) {
    Show(DDRAW_EXCLUSIVE, 240);
    int32_t buttons = -1;
    WIN_WndProc((HWND)0x1234, WM_LBUTTONDOWN, 0, At(5, 5));
    WIN_WndProc((HWND)0x1234, WM_LBUTTONUP, 0, At(5, 5));
    WIN_WndProc((HWND)0x1234, WM_RBUTTONDOWN, 0, At(5, 5));
    MOUSE_StartFrame();
    MOUSE_Get(NULL, NULL, &buttons);
    EXPECT_EQ(buttons, MOUSE_LEFT | MOUSE_RIGHT);
    MOUSE_StartFrame();
    MOUSE_Get(NULL, NULL, &buttons);
    EXPECT_EQ(buttons, MOUSE_RIGHT); // still held
    WIN_WndProc((HWND)0x1234, WM_MBUTTONDOWN, 0, At(5, 5));
    WIN_WndProc((HWND)0x1234, WM_ACTIVATEAPP, 0, 0);
    MOUSE_StartFrame();
    MOUSE_Get(NULL, NULL, &buttons);
    EXPECT_EQ(buttons, 0); // let go with the focus
}

TEST_F(PointerTest, TheWheelCountsWholeNotchesPerFrame) {
    Show(DDRAW_EXCLUSIVE, 240);
    auto turn = [](int delta) {
        WIN_WndProc((HWND)0x1234, WM_MOUSEWHEEL, (WPARAM)(uint16_t)(int16_t)delta << 16, 0);
    };
    turn(120), turn(120), turn(-120);
    MOUSE_StartFrame();
    EXPECT_EQ(MOUSE_Wheel(), 1);
    MOUSE_StartFrame();
    EXPECT_EQ(MOUSE_Wheel(), 0);
    turn(60); // half a notch of a fine wheel waits for the other half
    MOUSE_StartFrame();
    EXPECT_EQ(MOUSE_Wheel(), 0);
    turn(60), turn(-360);
    MOUSE_StartFrame();
    EXPECT_EQ(MOUSE_Wheel(), -2);
}
