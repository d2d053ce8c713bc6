// Where the mode asked for is not granted: a larger listed mode, or the desktop through the
// window; a window from the start, and Alt+Enter between the two.
#include "tests/core_test.h"

#include <functional>

using Names = std::vector<std::string>;
using Args = std::vector<uint64_t>;

class PathTest : public CoreTest {
  protected:
    static std::vector<Args> ModesSet() {
        std::vector<Args> modes;
        for (const fake::Call &c : fake::CallsTo("Device.SetDisplayMode"))
            modes.push_back({c.args[0], c.args[1], c.args[2]});
        return modes;
    }
    // The blits made into a surface: area, flags, fill colour; and the source's name.
    static std::vector<std::pair<Args, std::string>> Blits(const std::string &surface) {
        std::vector<std::pair<Args, std::string>> blits;
        for (const fake::Call &c : fake::CallsTo(surface + ".Blt"))
            blits.push_back({Args(c.args.begin(), c.args.begin() + 6), c.texts[0]});
        return blits;
    }
};

static const std::vector<std::vector<DWORD>> kListed = {
    {640, 480, 16}, {1024, 768, 32}, {800, 600, 32}, {640, 480, 32}, {320, 200, 32}};

class ModeFailureTest : public PathTest, public ::testing::WithParamInterface<HRESULT> {};

// Whatever the code of the refusal, a 32-bit frame goes to the smallest listed 32-bit mode it
// fits in, and is drawn on a surface of its own size.
TEST_P(ModeFailureTest, ALargerListedModeStandsIn) {
    fake::script.mode = GetParam();
    fake::script.listed = kListed;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    EXPECT_EQ(ModesSet(), (std::vector<Args>{{320, 240, 32}, {640, 480, 32}}));
    EXPECT_EQ(Display.path, DDRAW_SCALED);
    EXPECT_EQ(BackSurface, fake::frame);
    EXPECT_EQ(Display.chainBack, fake::back);
    EXPECT_EQ(fake::created.dwWidth, 320u);
    EXPECT_EQ(fake::created.dwHeight, 240u);
    EXPECT_EQ(fake::created.ddsCaps.dwCaps, (DWORD)(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY));
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, ModeFailureTest,
                         ::testing::Values(DDERR_INVALIDMODE, DDERR_UNSUPPORTED, DDERR_GENERIC,
                                           DDERR_INVALIDPARAMS));

struct ListCase {
    const char *name;
    std::vector<std::vector<DWORD>> listed;
    HRESULT others;             // what setting a listed mode answers
    std::vector<Args> modesSet; // after the frame's own
    int32_t path;
};

class ListTest : public PathTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListTest, TheListedModesDecide) {
    const ListCase &c = GetParam();
    fake::script.mode = DDERR_UNSUPPORTED;
    fake::script.otherModes = c.others;
    fake::script.listed = c.listed;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    std::vector<Args> expected = {{320, 240, 32}};
    expected.insert(expected.end(), c.modesSet.begin(), c.modesSet.end());
    EXPECT_EQ(ModesSet(), expected);
    EXPECT_EQ(Display.path, c.path);
    EXPECT_EQ(BackSurface, fake::frame);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListTest,
    ::testing::Values(
        ListCase{"SmallestThatFits",
                 {{1920, 1080, 32}, {1280, 720, 32}, {1280, 1024, 32}},
                 DD_OK,
                 {{1280, 720, 32}},
                 DDRAW_SCALED},
        ListCase{"NoneListed", {}, DD_OK, {}, DDRAW_DESKTOP},
        ListCase{"OnlyOtherDepths", {{640, 480, 16}, {1024, 768, 8}}, DD_OK, {}, DDRAW_DESKTOP},
        ListCase{"OnlySmaller", {{320, 200, 32}, {256, 240, 32}}, DD_OK, {}, DDRAW_DESKTOP},
        ListCase{"AllRefused",
                 {{800, 600, 32}, {640, 480, 32}},
                 DDERR_UNSUPPORTED,
                 {{640, 480, 32}, {800, 600, 32}},
                 DDRAW_DESKTOP}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return info.param.name; });

TEST_F(PathTest, TheDesktopPathClipsToTheWindowAndChangesNoMode) {
    fake::script.mode = DDERR_INVALIDMODE;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    Names expected = {"DirectDrawCreateEx",         "Device.SetCooperativeLevel",
                      "Device.SetDisplayMode",      "Device.EnumDisplayModes",
                      "Device.SetCooperativeLevel", "Device.CreateSurface",
                      "Device.CreateClipper",       "Clipper.SetHWnd",
                      "Primary.SetClipper",         "Device.CreateSurface",
                      "Frame.GetSurfaceDesc",       "GetTickCount"};
    EXPECT_EQ(fake::Names(), expected);
    EXPECT_EQ(fake::CallsTo("Device.SetCooperativeLevel")[1].args, (Args{0x99, DDSCL_NORMAL}));
    EXPECT_EQ(fake::CallsTo("Clipper.SetHWnd")[0].args, (Args{0, 0x99}));
    EXPECT_EQ(PrimarySurface, fake::primary);
    EXPECT_EQ(Display.path, DDRAW_DESKTOP);
}

// A 16-bit frame without its mode is drawn converted, on the desktop of 32 bits: red in RGB565
// is red in 0xAARRGGBB.
TEST_F(PathTest, A16BitFrameWithoutItsModeIsShownConverted) {
    fake::script.mode = DDERR_UNSUPPORTED;
    VIS_Depth = 16;
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    EXPECT_EQ(Display.path, DDRAW_DESKTOP);
    EXPECT_EQ(Display.backDepth, 32);
    FrameBuffer[0] = 0x00, FrameBuffer[1] = 0xF8; // the first pixel red
    FB_Present();
    uint32_t first;
    memcpy(&first, fake::backMemory.data(), 4);
    EXPECT_EQ(first, 0xFFFF0000u);
    EXPECT_TRUE(Boxes().empty());
}

// A 32-bit frame on a desktop of 16 bits: converted into RGB565.
TEST_F(PathTest, A32BitFrameOnA16BitDesktopIsConverted) {
    fake::script.mode = DDERR_UNSUPPORTED;
    fake::script.bitCount = 16;
    VIS_Depth = 32;
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    EXPECT_EQ(Display.backDepth, 16);
    const uint8_t green[4] = {0x00, 0xFF, 0x00, 0x00}; // 0x0000FF00: blue, green, red, -
    memcpy(FrameBuffer, green, 4);
    FB_Present();
    EXPECT_EQ(fake::backMemory[0] | fake::backMemory[1] << 8, 0x07E0);
}

struct BlitCase {
    const char *name;
    RECT client;
    POINT origin;
    std::vector<Args> fills; // left, top, right, bottom
    Args frame;
};

class BlitTest : public PathTest, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(BlitTest, TheFrameGoesScaledAndCentredWithBlackAround) {
    const BlitCase &c = GetParam();
    fake::script.mode = DDERR_UNSUPPORTED;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    fake::script.client = c.client;
    fake::script.clientOrigin = c.origin;
    fake::calls.clear();
    EXPECT_EQ(DDRAW_Flip(), DD_OK);
    std::vector<std::pair<Args, std::string>> expected;
    for (const Args &f : c.fills)
        expected.push_back({{f[0], f[1], f[2], f[3], DDBLT_COLORFILL | DDBLT_WAIT, 0}, ""});
    if (!c.frame.empty())
        expected.push_back(
            {{c.frame[0], c.frame[1], c.frame[2], c.frame[3], DDBLT_WAIT, 0xFFFFFFFFu}, "Frame"});
    EXPECT_EQ(Blits("Primary"), expected);
    EXPECT_EQ(fake::Count("Device.WaitForVerticalBlank"), 1u);
    EXPECT_EQ(fake::Count("Primary.Flip"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BlitTest,
    ::testing::Values(
        BlitCase{"Screen1024x768",
                 {0, 0, 1024, 768},
                 {0, 0},
                 {{0, 0, 1024, 24}, {0, 744, 1024, 768}, {0, 24, 32, 744}, {992, 24, 1024, 744}},
                 {32, 24, 992, 744}},
        BlitCase{"Exact640x480", {0, 0, 640, 480}, {0, 0}, {}, {0, 0, 640, 480}},
        BlitCase{"WindowAt100x50", {0, 0, 1280, 960}, {100, 50}, {}, {100, 50, 1380, 1010}},
        BlitCase{
            "Wide1920x1080",
            {0, 0, 1920, 1080},
            {0, 0},
            {{0, 0, 1920, 60}, {0, 1020, 1920, 1080}, {0, 60, 320, 1020}, {1600, 60, 1920, 1020}},
            {320, 60, 1600, 1020}},
        BlitCase{"Minimised", {0, 0, 0, 0}, {0, 0}, {}, {}}),
    [](const ::testing::TestParamInfo<BlitCase> &info) { return info.param.name; });

TEST_F(PathTest, TheScaledPathBlitsIntoTheChainThenFlips) {
    fake::script.mode = DDERR_UNSUPPORTED;
    fake::script.listed = {{800, 600, 32}};
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    fake::calls.clear();
    EXPECT_EQ(DDRAW_Flip(), DD_OK);
    std::vector<std::pair<Args, std::string>> blits = Blits("Back");
    ASSERT_EQ(blits.size(), 5u);
    EXPECT_EQ(blits[4],
              (std::pair<Args, std::string>{{80, 60, 720, 540, DDBLT_WAIT, 0xFFFFFFFFu}, "Frame"}));
    EXPECT_EQ(fake::Names().back(), "Primary.Flip");
}

class WindowModeTest : public PathTest {
  protected:
    // Where the last switch put the window: x, y, width, height.
    static Args WindowPlace() {
        Args a = fake::CallsTo("SetWindowPos").back().args;
        return Args(a.begin() + 2, a.begin() + 6);
    }
};

// Client area: the frame 3x (the largest that fits in 1440 x 810), centred on 1920 x 1080.
TEST_F(WindowModeTest, StartsInADecoratedWindowAndDrawsWithoutTheFocus) {
    static char line[] = "--window";
    fake::script.activateOnShow = false;
    fake::script.onFrame = [](uint8_t *, float) {
        if (fake::Count("VIS_Frame") == 2)
            PostQuitMessage(0);
    };
    ASSERT_EQ(WinMain(NULL, NULL, line, SW_SHOWDEFAULT), 0);
    fake::Call create = fake::CallsTo("CreateWindowExA")[0];
    EXPECT_EQ(create.args[1], (uint64_t)WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(Args(create.args.begin() + 2, create.args.begin() + 6), (Args{472, 160, 976, 759}));
    EXPECT_EQ(fake::Count("Device.SetDisplayMode"), 0u);
    EXPECT_EQ(Display.path, DDRAW_DESKTOP);
    EXPECT_EQ(fake::Count("VIS_Frame"), 2u) << "a window draws without the activation";
    EXPECT_EQ(fake::CallsTo("Primary.Blt").back().texts[0], "Frame");
}

TEST_F(WindowModeTest, AMinimisedWindowSleeps) {
    Display.windowed = 1;
    App.minimized = 0;
    EXPECT_EQ(HOST_Drawing(), 1);
    WIN_WndProc(fake::script.window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(HOST_Drawing(), 0);
    WIN_WndProc(fake::script.window, WM_SIZE, 0, 0);
    EXPECT_EQ(HOST_Drawing(), 1);
}

TEST_F(WindowModeTest, AnUnknownOptionIsRefused) {
    static char line[] = "--window --fullscreen";
    EXPECT_EQ(WinMain(NULL, NULL, line, SW_SHOWDEFAULT), 1);
    EXPECT_EQ(Boxes(),
              Names{"ERROR|Unknown option \"--fullscreen\". The one option: --window|48|0"});
    EXPECT_EQ(fake::Count("CreateWindowExA"), 0u);
}

TEST_F(WindowModeTest, AltEnterSwitchesToAWindowAndBack) {
    MainWindow = fake::script.window;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, MainWindow), 1);
    ASSERT_EQ(Display.path, DDRAW_EXCLUSIVE);
    const LPARAM alt = 1 << 29;
    fake::calls.clear();
    EXPECT_EQ(WIN_WndProc(MainWindow, WM_SYSKEYDOWN, VK_RETURN, alt), 0);
    EXPECT_EQ(Display.windowed, 0) << "switched before the messages with it were handled";
    HOST_Pass();
    EXPECT_EQ(Display.windowed, 1);
    EXPECT_EQ(Display.path, DDRAW_DESKTOP);
    Names head = fake::Names();
    head.resize(6);
    EXPECT_EQ(head,
              (Names{"PeekMessageW", "Back.Release", "Primary.Release", "Device.RestoreDisplayMode",
                     "Device.SetCooperativeLevel", "GetSystemMetrics"}));
    EXPECT_EQ(fake::CallsTo("SetWindowLongA")[0].args,
              (Args{0x1234, (uint64_t)GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE}));
    EXPECT_EQ(WindowPlace(), (Args{472, 160, 976, 759}));

    fake::calls.clear();
    WIN_WndProc(MainWindow, WM_SYSKEYDOWN, VK_RETURN, alt);
    HOST_Pass();
    EXPECT_EQ(Display.windowed, 0);
    EXPECT_EQ(Display.path, DDRAW_EXCLUSIVE);
    EXPECT_EQ(fake::Count("Device.RestoreDisplayMode"), 0u) << "the desktop path changed no mode";
    EXPECT_EQ(fake::CallsTo("SetWindowLongA")[0].args,
              (Args{0x1234, (uint64_t)GWL_STYLE, WS_POPUP | WS_VISIBLE}));
    EXPECT_EQ(WindowPlace(), (Args{0, 0, 1920, 1080}));
    EXPECT_EQ(fake::CallsTo("Device.SetDisplayMode")[0].args, (Args{320, 240, 32, 0, 0}));
    EXPECT_TRUE(Boxes().empty());
}

// A burst of presses queued faster than the display can change: the mode their count implies,
// reached with at most one switch.
TEST_F(WindowModeTest, ABurstOfPressesSwitchesOnceByItsCount) {
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    for (int presses : {2, 7, 4, 1, 200}) {
        int32_t windowed = Display.windowed;
        fake::calls.clear();
        for (int i = 0; i < presses; i++)
            fake::Post(WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
        while (!fake::queue.empty())
            HOST_Pass();
        HOST_Pass(); // the switch, if any, else a frame
        EXPECT_EQ(Display.windowed, windowed ^ (presses & 1)) << presses << " presses";
        EXPECT_EQ(fake::Count("SetWindowPos"), (size_t)(presses & 1)) << presses << " presses";
    }
}

TEST_F(WindowModeTest, EnterWithoutAltOrBeforeTheDisplayDoesNothing) {
    MainWindow = fake::script.window;
    WIN_WndProc(MainWindow, WM_SYSKEYDOWN, VK_RETURN, 1 << 29); // no display yet
    EXPECT_EQ(App.toggleWanted, 0);
    ASSERT_EQ(DDRAW_Init(320, 240, 32, MainWindow), 1);
    fake::Post(WM_SYSKEYDOWN, VK_RETURN, 0);
    fake::Post(WM_KEYDOWN, VK_RETURN, 0);
    for (int i = 0; i < 3; i++)
        HOST_Pass();
    EXPECT_EQ(Display.windowed, 0);
    EXPECT_EQ(Display.path, DDRAW_EXCLUSIVE);
}

// A switch that cannot take the display again ends the program with 1, after the window.
TEST_F(WindowModeTest, ASwitchThatFailsEndsTheProgram) {
    fake::script.onFlip = [] {
        if (fake::Count("Primary.Flip") == 1) {
            fake::script.clipper = DDERR_GENERIC;
            fake::Post(WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
        }
    };
    EXPECT_EQ(RunWinMain(), 1);
    Names boxes = Boxes();
    EXPECT_EQ(boxes,
              (Names{"Error|Could not clip to the window\n|0|4660", "ERROR|DDRAW_Init|48|0"}));
    EXPECT_EQ(fake::Count("DestroyWindow"), 1u);
}

struct PaceCase {
    DWORD hertz; // what the display reports; 0: it cannot say
    DWORD sleep; // after a frame shown no time ago
};

class PaceTest : public PathTest, public ::testing::WithParamInterface<PaceCase> {};

// Where the wait for the vertical blank returns at once, the rest of a refresh is slept.
TEST_P(PaceTest, TheDesktopPathShowsNoMoreFramesThanTheDisplayRefreshes) {
    fake::script.mode = DDERR_UNSUPPORTED;
    fake::script.hertz = GetParam().hertz;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    fake::script.time = 50000;
    DDRAW_Flip();
    fake::calls.clear();
    DDRAW_Flip(); // at the same moment
    EXPECT_EQ(fake::CallsTo("Sleep").at(0).args, (Args{GetParam().sleep}));
    fake::script.time += 1000;
    fake::calls.clear();
    DDRAW_Flip(); // a second later
    EXPECT_EQ(fake::Count("Sleep"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, PaceTest,
                         ::testing::Values(PaceCase{60, 16}, PaceCase{120, 8}, PaceCase{0, 16},
                                           PaceCase{1000000, 16}));

// New mode settings while running (the live host's swap): new buffers, the display again in the
// new size, the window shaped for it.
TEST_F(WindowModeTest, AChangedModeMakesBuffersAndDisplayAgain) {
    static char line[] = "--window";
    fake::script.onFrame = [](uint8_t *, float) {
        if (fake::Count("VIS_Frame") == 1) {
            VIS_Width = 160;
            ASSERT_EQ(HOST_ChangeMode(), 1);
        } else {
            PostQuitMessage(0);
        }
    };
    ASSERT_EQ(WinMain(NULL, NULL, line, SW_SHOWDEFAULT), 0);
    fake::Call create = fake::CallsTo("Device.CreateSurface").back();
    std::vector<fake::Call> frames = fake::CallsTo("VIS_Frame");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(fake::created.dwWidth, 160u);
    EXPECT_EQ(fake::created.dwHeight, 240u);
    EXPECT_EQ(frames[1].args[0], (uint64_t)(uintptr_t)FrameBuffer);
    memset(FrameBuffer, 1, 160 * 240);
    memset(ConvertBuffer, 1, 160 * 240 * 4);
    EXPECT_EQ(WindowPlace(), (Args{712, 160, 496, 759})) << "the frame 3x: 480 x 720 inside";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowModeTest, AChangedModeOutOfRangeIsRefused) {
    MainWindow = fake::script.window;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, MainWindow), 1);
    VIS_Depth = 12;
    EXPECT_EQ(HOST_ChangeMode(), 0);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(fake::Count("Back.Release"), 0u) << "nothing given up for settings refused";
}

// A 320 x 200 frame asked to be shown at 4:3 fills what a 320 x 240 one would, on each path that
// scales: 3x on the desktop of 1024 x 768, and 2x into a listed 800 x 600 mode.
TEST_F(PathTest, AFrameAtFourThirdsIsStretchedOnEveryScaledPath) {
    DDRAW_SetAspect(4, 3);
    fake::script.mode = DDERR_UNSUPPORTED;
    fake::script.client = {0, 0, 1024, 768};
    ASSERT_EQ(DDRAW_Init(320, 200, 32, (HWND)0x99), 1);
    fake::calls.clear();
    DDRAW_Flip();
    EXPECT_EQ(Blits("Primary").back().first, (Args{32, 24, 992, 744, DDBLT_WAIT, 0xFFFFFFFFu}));
    DDRAW_Close();
    fake::script.listed = {{800, 600, 32}};
    ASSERT_EQ(DDRAW_Open(), 1);
    ASSERT_EQ(Display.path, DDRAW_SCALED);
    fake::calls.clear();
    DDRAW_Flip();
    EXPECT_EQ(Blits("Back").back().first, (Args{80, 60, 720, 540, DDBLT_WAIT, 0xFFFFFFFFu}));
}

// The window for a frame shown at 4:3 has that shape: 320 x 200 in a 640 x 480 client area,
// framed (the fake's frame: 8 pixels, 31 on top) and centred on the 1024 x 768 desktop.
TEST_F(PathTest, AWindowTakesTheShapeAskedFor) {
    Display.windowed = 1;
    fake::script.screenWidth = 1024;
    fake::script.screenHeight = 768;
    VIS_Height = 200;
    fake::script.onInit = [] { DDRAW_SetAspect(4, 3); };
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    fake::Call last = fake::CallsTo("SetWindowPos").back();
    EXPECT_EQ(Args(last.args.begin() + 2, last.args.begin() + 6),
              (Args{184, 124, 640 + 16, 480 + 39}));
}
