// The main window: its class and creation, and what its procedure does with each message.
#include "tests/core_test.h"

#include "app/host.h"

using Names = std::vector<std::string>;

class WindowTest : public CoreTest {};

TEST_F(WindowTest, RegistersTheClassAndCoversTheScreen) {
    fake::script.screenWidth = 1366;
    fake::script.screenHeight = 768;
    ASSERT_EQ(WIN_Init((HINSTANCE)0x400000, 5), 1);

    const WNDCLASSA &wc = fake::registered;
    EXPECT_EQ(wc.style, (UINT)(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.lpfnWndProc, &WIN_WndProc);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hInstance, (HINSTANCE)0x400000);
    EXPECT_EQ(wc.hIcon, (HICON)0x1C);
    EXPECT_EQ(wc.hCursor, (HCURSOR)0xC0);
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.lpszMenuName, nullptr);
    EXPECT_STREQ(wc.lpszClassName, "cname");
    EXPECT_EQ(fake::CallsTo("LoadIconA")[0].args, (std::vector<uint64_t>{0, 32512}));
    EXPECT_EQ(fake::CallsTo("LoadCursorA")[0].args, (std::vector<uint64_t>{0, 32512}));

    fake::Call create = fake::CallsTo("CreateWindowExA")[0];
    EXPECT_EQ(create.texts, (Names{"cname", "cname"}));
    EXPECT_EQ(create.args,
              (std::vector<uint64_t>{0, WS_POPUP, 0, 0, 1366, 768, 0, 0, 0x400000, 0}));
    EXPECT_EQ(fake::CallsTo("ShowWindow")[0].args, (std::vector<uint64_t>{0x1234, 5}));
    EXPECT_EQ(fake::CallsTo("UpdateWindow")[0].args[0], 0x1234u);
    EXPECT_EQ(fake::CallsTo("SetFocus")[0].args[0], 0x1234u);
}

// A window placed to one side: centred in that half of a 1920 x 1080 screen, its 320 x 240
// frame at the factor that fits there (2, where the middle's is 3), so that two side by side
// do not overlap; a tool's window at a scale too wide for its half stays on the screen.
struct PlaceCase {
    const char *name;
    int32_t side, screenWidth, scale;
    uint64_t left, width; // the outer rectangle's, the fake's frame 8 pixels a side
};

class PlaceTest : public WindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, AWindowGoesWhereItIsPlaced) {
    const PlaceCase &c = GetParam();
    fake::script.screenWidth = c.screenWidth;
    fake::script.screenHeight = 1080;
    Display.windowed = 1;
    HOST_PlaceWindow(c.side);
    HOST_FollowWindow(c.scale);
    ASSERT_EQ(WIN_Init(NULL, 1), 1);
    fake::Call create = fake::CallsTo("CreateWindowExA")[0];
    EXPECT_EQ(create.args[2], c.left);
    EXPECT_EQ(create.args[4], c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlaceTest,
    ::testing::Values(PlaceCase{"Middle", 0, 1920, 0, 472, 976},
                      PlaceCase{"Left", -1, 1920, 0, 152, 656},
                      PlaceCase{"Right", 1, 1920, 0, 1112, 656},
                      PlaceCase{"RightAtAScaleTooWide", 1, 1920, 4, 624, 1296}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return info.param.name; });

TEST_F(WindowTest, AnAtomIsTestedAsSixteenBits) {
    fake::script.classAtom = 0x0001;
    EXPECT_EQ(WIN_Init(NULL, 1), 1);
}

struct MessageCase {
    const char *name;
    UINT message;
    WPARAM wParam;
    LRESULT result;
    Names calls; // what the procedure calls, in order
};

class ProcedureTest : public WindowTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ProcedureTest, AnswersAsItsTableSays) {
    const MessageCase &c = GetParam();
    EXPECT_EQ(WIN_WndProc(fake::script.window, c.message, c.wParam, 0x42), c.result);
    EXPECT_EQ(fake::Names(), c.calls);
    for (const fake::Call &call : fake::CallsTo("DefWindowProcA"))
        EXPECT_EQ(call.args, (std::vector<uint64_t>{0x1234, c.message, c.wParam, 0x42}));
    EXPECT_EQ(FpsVisible, 0);
    EXPECT_EQ(AppActive, 0);
}

static const LRESULT kDefault = 0x5EED;
static const Names kDef = {"DefWindowProcA"};

INSTANTIATE_TEST_SUITE_P(
    Messages, ProcedureTest,
    ::testing::Values(
        MessageCase{"SetCursorHidesThePointer", WM_SETCURSOR, 0, 1, {"SetCursor"}},
        MessageCase{"ScreenSaverRefused", WM_SYSCOMMAND, SC_SCREENSAVE, 0, {}},
        MessageCase{"MonitorPowerRefused", WM_SYSCOMMAND, SC_MONITORPOWER, 0, {}},
        MessageCase{"MonitorPowerWithLowBits", WM_SYSCOMMAND, SC_MONITORPOWER | 2, kDefault, kDef},
        MessageCase{"SystemMenuClose", WM_SYSCOMMAND, SC_CLOSE, kDefault, kDef},
        MessageCase{"OtherKey", WM_KEYDOWN, 'A', kDefault, kDef},
        MessageCase{"SpaceReleased", WM_KEYUP, VK_SPACE, kDefault, kDef},
        MessageCase{"EscapeReleased", WM_KEYUP, VK_ESCAPE, kDefault, kDef},
        MessageCase{"SpaceCharacter", WM_CHAR, ' ', kDefault, kDef},
        MessageCase{"Escape", WM_KEYDOWN, VK_ESCAPE, kDefault, {"PostMessageA", "DefWindowProcA"}},
        MessageCase{"Destroy", WM_DESTROY, 0, kDefault, {"PostQuitMessage", "DefWindowProcA"}},
        MessageCase{"Unknown", 0x7FFF, 9, kDefault, kDef}),
    [](const ::testing::TestParamInfo<MessageCase> &info) { return info.param.name; });

TEST_F(WindowTest, EscapePostsACloseToTheWindowItHandles) {
    WIN_WndProc((HWND)0x777, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(fake::CallsTo("PostMessageA")[0].args,
              (std::vector<uint64_t>{0x777, WM_CLOSE, 0, 0}));
    EXPECT_EQ(fake::CallsTo("SetCursor").size(), 0u);
}

TEST_F(WindowTest, DestroyPostsQuitWithZero) {
    WIN_WndProc(fake::script.window, WM_DESTROY, 0, 0);
    ASSERT_EQ(fake::queue.size(), 1u);
    EXPECT_EQ(fake::queue[0].message, (UINT)WM_QUIT);
    EXPECT_EQ(fake::queue[0].wParam, 0u);
}

TEST_F(WindowTest, SetCursorHidesThePointerWithNoCursor) {
    WIN_WndProc(fake::script.window, WM_SETCURSOR, 0, 0);
    EXPECT_EQ(fake::CallsTo("SetCursor")[0].args[0], 0u);
}

TEST_F(WindowTest, EverySpaceKeyDownTogglesTheReadoutRepeatsIncluded) {
    const LPARAM repeat = 0x40000001; // bit 30: the key was already down
    std::vector<int32_t> seen;
    for (LPARAM lParam : {(LPARAM)1, repeat, repeat, repeat}) {
        WIN_WndProc(fake::script.window, WM_KEYDOWN, VK_SPACE, lParam);
        seen.push_back(FpsVisible);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1, 0}));
}

TEST_F(WindowTest, ActivationFollowsWParam) {
    std::vector<int32_t> seen;
    for (WPARAM active : {1u, 0u, 1u}) {
        EXPECT_EQ(WIN_WndProc(fake::script.window, WM_ACTIVATEAPP, active, 0), kDefault);
        seen.push_back(AppActive);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1}));
}

// Keys the procedure does not handle itself go to a host's hook, where one is set.
TEST_F(WindowTest, OtherKeysGoToTheHostsHook) {
    static std::vector<WPARAM> keys;
    keys.clear();
    App.keyHook = [](int32_t key) { keys.push_back(key); };
    for (WPARAM key : {(WPARAM)'P', (WPARAM)VK_SPACE, (WPARAM)0x25, (WPARAM)VK_ESCAPE})
        WIN_WndProc(fake::script.window, WM_KEYDOWN, key, 0);
    App.keyHook = NULL;
    EXPECT_EQ(keys, (std::vector<WPARAM>{'P', 0x25}));
    WIN_WndProc(fake::script.window, WM_KEYDOWN, 'P', 0); // no hook: nothing
}

// A tool that owns its keys (the sync editor) gets Esc and Space like any other: Esc does not
// close, Space does not show the readout.
TEST_F(WindowTest, OwnKeysGoToTheHookEscAndSpaceIncluded) {
    static std::vector<WPARAM> keys;
    keys.clear();
    App.keyHook = [](int32_t key) { keys.push_back(key); };
    HOST_SetOwnKeys(1);
    for (WPARAM key : {(WPARAM)VK_ESCAPE, (WPARAM)VK_SPACE, (WPARAM)'P'})
        WIN_WndProc(fake::script.window, WM_KEYDOWN, key, 0);
    HOST_SetOwnKeys(0);
    App.keyHook = NULL;
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_ESCAPE, VK_SPACE, 'P'}));
    EXPECT_EQ(fake::Count("PostMessageA"), 0u) << "Esc closed the window";
    EXPECT_EQ(FpsVisible, 0) << "Space showed the readout";
}

// In a window that a tool's frame follows, each new size of the client area gives a frame of that
// size over the scale, made between frames, the window left as the user made it; the same size,
// a minimised window, or a program that does not follow, change nothing.
TEST_F(WindowTest, AFollowingFrameTakesTheWindowsSize) {
    VIS_Depth = 32;
    HOST_SetWindowed(1);
    HOST_FollowWindow(2);
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    while (!fake::queue.empty())
        HOST_Pass();
    struct Step {
        RECT client;
        int32_t minimised, result, width, height;
    } steps[] = {
        {{0, 0, 1000, 600}, 0, HOST_SWITCHED, 500, 300},
        {{0, 0, 1000, 600}, 0, HOST_FRAME, 500, 300},
        {{0, 0, 1001, 603}, 0, HOST_SWITCHED, 500, 301}, // half pixels are not pixels
        {{0, 0, 1001, 603}, 1, HOST_WAITED, 500, 301}, // minimised: nothing drawn, nothing made
        {{0, 0, 1, 1}, 0, HOST_SWITCHED, 1, 1},        // never less than a pixel
        {{0, 0, 9000, 9000}, 0, HOST_SWITCHED, 4096, 4096},
    };
    for (const Step &s : steps) {
        fake::script.client = s.client;
        App.minimized = s.minimised;
        size_t moved = fake::Count("SetWindowPos");
        EXPECT_EQ(HOST_Pass(), s.result) << s.client.right << "x" << s.client.bottom;
        EXPECT_EQ(VIS_Width, s.width);
        EXPECT_EQ(VIS_Height, s.height);
        EXPECT_EQ(fake::Count("SetWindowPos"), moved) << "the window was reshaped";
    }
    HOST_FollowWindow(0);
    fake::script.client = {0, 0, 640, 480};
    App.minimized = 0;
    EXPECT_EQ(HOST_Pass(), HOST_FRAME);
    EXPECT_EQ(VIS_Width, 4096) << "a program that does not follow changed its frame";
}
