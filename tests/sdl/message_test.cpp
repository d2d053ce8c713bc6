// The window and message part of the SDL provider: the queue, SDL's events turned into
// messages, and a window's life from showing to destruction.
#include "tests/sdl/provider_test.h"

#include "fxframe.h"

const UINT kRemove = 1;       // PeekMessage's PM_REMOVE
const UINT kPrivate = 0x0401; // a message of the program's own (WM_USER + 1)

// Both non-removing peeks see the same posted message, first its type and then its wParam of 42.
// Only the third peek, with kRemove, takes it off, and it reports the window it was posted to; a
// fourth peek then finds the queue empty.
TEST_F(ProviderTest, PeekWithoutRemovingLeavesTheMessageQueued) {
    ASSERT_TRUE(PostMessageA(window, kPrivate, 42, 0));
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, kPrivate);
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 42u);
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, kRemove));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_FALSE(PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE));
}

// The five messages, posted with wParam 0 to 4, come back in that order, and GetMessageW gives 1
// for each because none is WM_QUIT.
TEST_F(ProviderTest, MessagesComeOutInTheOrderTheyWentIn) {
    for (WPARAM i = 0; i < 5; i++)
        PostMessageA(window, kPrivate, i, 0);
    MSG msg = {};
    for (WPARAM i = 0; i < 5; i++) {
        ASSERT_EQ(GetMessageW(&msg, NULL, 0, 0), 1);
        EXPECT_EQ(msg.wParam, i);
    }
}

// PostQuitMessage's code travels in the WM_QUIT message's wParam, while GetMessageW itself returns
// 0.
TEST_F(ProviderTest, GetMessageReturnsZeroForTheQuitMessageWithItsCode) {
    PostQuitMessage(7);
    MSG msg = {};
    EXPECT_EQ(GetMessageW(&msg, NULL, 0, 0), 0);
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

// WM_CLOSE comes out of the queue like any message. Dispatching it reaches the fixture's
// procedure, whose default handling destroys the window, so WM_DESTROY is heard and the procedure
// posts quit with code 3. Once the window is gone, posting to its handle fails.
TEST_F(ProviderTest, ClosingDestroysTheWindowAndItsProcedureQuits) {
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    MSG msg = {};
    ASSERT_EQ(GetMessageW(&msg, NULL, 0, 0), 1);
    EXPECT_EQ(msg.message, (UINT)WM_CLOSE);
    DispatchMessageA(&msg);
    EXPECT_TRUE(HeardOf(WM_DESTROY, 0));
    ASSERT_EQ(GetMessageW(&msg, NULL, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PostMessageA(window, kPrivate, 0, 0)) << "the window is gone";
}

// Called directly, with no queue involved: DefWindowProcA turns SC_CLOSE into WM_CLOSE for the
// procedure, which leads on to WM_DESTROY, all before it returns 0.
TEST_F(ProviderTest, TheSystemCloseCommandClosesTheWindow) {
    EXPECT_EQ(DefWindowProcA(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_TRUE(HeardOf(WM_CLOSE, 0));
    EXPECT_TRUE(HeardOf(WM_DESTROY, 0));
}

// The event is addressed by the ID of the SDL window that SDLP_Sdl gives for our HWND, so the
// provider can route it back to that HWND.
static void PushWindowEvent(HWND window, Uint8 event) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SDLP_Sdl(window));
    e.window.event = event;
    SDL_PushEvent(&e);
}

static void PushKey(HWND window, SDL_Keycode key, bool down, bool repeat) {
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(SDLP_Sdl(window));
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
}

// Each case gives the SDL key and its state as input, and expects the message, the virtual key and
// bit 30 of lParam as output.
struct KeyCase {
    SDL_Keycode key;
    bool down, repeat;
    UINT message;
    WPARAM vk;
    LPARAM repeatBit;
};

class VirtualKeyTest : public ProviderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VirtualKeyTest, KeysArriveWithVirtualKeyCodes) {
    const KeyCase &c = GetParam();
    PushKey(window, c.key, c.down, c.repeat);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, kRemove));
    EXPECT_EQ(msg.message, c.message);
    EXPECT_EQ(msg.wParam, c.vk);
    // Masking with 1 << 30 leaves either 0 or that bit, which is set only for the repeated press.
    EXPECT_EQ(msg.lParam & (1 << 30), c.repeatBit);
}

// Letters and digits arrive as their uppercase character codes, 'A' and '7', and a release gives
// WM_KEYUP.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(KeyCase{SDLK_ESCAPE, true, false, WM_KEYDOWN, VK_ESCAPE, 0},
                      KeyCase{SDLK_SPACE, true, false, WM_KEYDOWN, VK_SPACE, 0},
                      KeyCase{SDLK_SPACE, true, true, WM_KEYDOWN, VK_SPACE, 1 << 30},
                      KeyCase{SDLK_SPACE, false, false, WM_KEYUP, VK_SPACE, 0},
                      KeyCase{SDLK_a, true, false, WM_KEYDOWN, 'A', 0},
                      KeyCase{SDLK_7, true, false, WM_KEYDOWN, '7', 0}));

// Every key fxframe.h names arrives as that name's code.
class EffectKeyTest : public ProviderTest,
                      public ::testing::WithParamInterface<std::pair<SDL_Keycode, int32_t>> {};

// Both enter keys arrive as KEY_ENTER. Right shift, left control and right alt arrive as the plain
// KEY_SHIFT, KEY_CONTROL and KEY_ALT. For the ranges, only their ends are checked: 0 and 9, A and
// Z, pad 0, 1 and 9, and F1 and F12.
TEST_P(EffectKeyTest, ArrivesAsItsNameInFxframe) {
    PushKey(window, GetParam().first, true, false);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, kRemove));
    EXPECT_EQ(msg.message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, (WPARAM)GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EffectKeyTest,
    ::testing::Values(
        std::make_pair(SDLK_BACKSPACE, KEY_BACKSPACE), std::make_pair(SDLK_TAB, KEY_TAB),
        std::make_pair(SDLK_RETURN, KEY_ENTER), std::make_pair(SDLK_KP_ENTER, KEY_ENTER),
        std::make_pair(SDLK_RSHIFT, KEY_SHIFT), std::make_pair(SDLK_LCTRL, KEY_CONTROL),
        std::make_pair(SDLK_RALT, KEY_ALT), std::make_pair(SDLK_PAUSE, KEY_PAUSE),
        std::make_pair(SDLK_PAGEUP, KEY_PAGEUP), std::make_pair(SDLK_PAGEDOWN, KEY_PAGEDOWN),
        std::make_pair(SDLK_END, KEY_END), std::make_pair(SDLK_HOME, KEY_HOME),
        std::make_pair(SDLK_LEFT, KEY_LEFT), std::make_pair(SDLK_UP, KEY_UP),
        std::make_pair(SDLK_RIGHT, KEY_RIGHT), std::make_pair(SDLK_DOWN, KEY_DOWN),
        std::make_pair(SDLK_INSERT, KEY_INSERT), std::make_pair(SDLK_DELETE, KEY_DELETE),
        std::make_pair(SDLK_0, KEY_0), std::make_pair(SDLK_9, KEY_9),
        std::make_pair(SDLK_a, KEY_A), std::make_pair(SDLK_z, KEY_Z),
        std::make_pair(SDLK_KP_0, KEY_PAD0), std::make_pair(SDLK_KP_1, KEY_PAD1),
        std::make_pair(SDLK_KP_9, KEY_PAD9), std::make_pair(SDLK_KP_MULTIPLY, KEY_PADMULTIPLY),
        std::make_pair(SDLK_KP_PLUS, KEY_PADADD), std::make_pair(SDLK_KP_MINUS, KEY_PADSUBTRACT),
        std::make_pair(SDLK_KP_PERIOD, KEY_PADDECIMAL),
        std::make_pair(SDLK_KP_DIVIDE, KEY_PADDIVIDE), std::make_pair(SDLK_F1, KEY_F1),
        std::make_pair(SDLK_F12, KEY_F12)));

// Showing sends exactly three messages: the screen-saver query, the monitor-power query, then
// WM_ACTIVATEAPP with 1. Refusing the queries disables SDL's screen saver until the window is
// closed and destroyed.
TEST_F(ProviderTest, ShowingAsksAboutPowerSavingThenActivates) {
    answer = 0; // refuse, as the framework does
    ShowWindow(window, SW_SHOWDEFAULT);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].message, (UINT)WM_SYSCOMMAND);
    EXPECT_EQ(heard[0].wParam, (WPARAM)SC_SCREENSAVE);
    EXPECT_EQ(heard[1].wParam, (WPARAM)SC_MONITORPOWER);
    EXPECT_EQ(heard[2].message, (UINT)WM_ACTIVATEAPP);
    EXPECT_EQ(heard[2].wParam, 1u);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    PostMessageA(window, WM_CLOSE, 0, 0);
    MSG msg;
    GetMessageW(&msg, NULL, 0, 0);
    DispatchMessageA(&msg);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "allowed again once the window is gone";
}

// With answer left at the fixture's 1, the queries are allowed, and a screen saver enabled
// beforehand stays on.
TEST_F(ProviderTest, ShowingLeavesTheScreenSaverAloneWhenAllowed) {
    SDL_EnableScreenSaver();
    ShowWindow(window, SW_SHOWDEFAULT);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// A focus change is sent to the procedure during WaitMessage, as WM_ACTIVATEAPP with 0 on loss and
// 1 on gain. WaitMessage still returns true even though nothing is queued.
TEST_F(ProviderTest, FocusChangesAreSentAndEndTheWait) {
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(WaitMessage());
    EXPECT_TRUE(HeardOf(WM_ACTIVATEAPP, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) << "sent, not queued";
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(WaitMessage());
    EXPECT_TRUE(HeardOf(WM_ACTIVATEAPP, 1));
}

TEST_F(ProviderTest, WaitMessageReturnsForAQueuedMessage) {
    PushKey(window, SDLK_ESCAPE, true, false);
    EXPECT_TRUE(WaitMessage());
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE));
}

// SDL's close request becomes a queued WM_CLOSE for our window rather than an immediate destroy.
TEST_F(ProviderTest, ACloseRequestBecomesWmClose) {
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, kRemove));
    EXPECT_EQ(msg.message, (UINT)WM_CLOSE);
    EXPECT_EQ(msg.hwnd, window);
}

// SDL_QUIT carries no window ID, yet it still comes out as WM_CLOSE addressed to the window.
TEST_F(ProviderTest, ARequestToEndTheProgramClosesTheWindow) {
    SDL_Event e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, NULL, 0, 0, kRemove));
    EXPECT_EQ(msg.message, (UINT)WM_CLOSE);
    EXPECT_EQ(msg.hwnd, window);
}

// With no screen to show it on, the box is written to standard error as "caption: text", and 1 is
// returned as if OK were pressed.
TEST_F(ProviderTest, AMessageBoxWithNoScreenGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(window, "Video mode not found\n", "Error", MB_OK), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Video mode not found\n");
}

// The start is read from GetTickCount and the end from timeGetTime, so the two must share a base
// or the 5000 bound fails. Unsigned DWORD subtraction keeps the difference right across a wrap.
TEST_F(ProviderTest, TheClocksWrapAsThirtyTwoBitMilliseconds) {
    DWORD before = GetTickCount();
    SDL_Delay(20);
    DWORD elapsed = timeGetTime() - before;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
}
