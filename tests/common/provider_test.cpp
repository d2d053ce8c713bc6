// The emulated Win32 calls written once (platform/common/) over a scripted provider's record: what
// SDL's and the browser's records differ in (a backend that counts sound by what left its queue or
// by what played, one that can wait or never waits, one whose text input types Enter or not) is
// played here, each both ways.
#include "platform/common/provider.h"
#include "platform/common/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// What the scripted backend is told and answers.
struct Script {
    // Each flag is what one backend call answers: opens for Open, active for Active, screenKnown
    // for Screen, canWait for Wait, audioOpens for AudioOpen.
    bool opens = true, active = true, screenKnown = true, canWait = false;
    // Byte counts the tests set by hand; AudioTaken and AudioHeard answer them as they stand.
    int64_t taken = 0, heard = 0;
    HRESULT modeAnswer = DD_OK;
    std::vector<RECT> presented; // the area asked (all 0 for null) of each picture shown
    // The first pixel byte of each picture presented, so a test can tell which buffer was shown.
    std::vector<uint8_t> firstBytes;
    bool audioOpens = true, awake = false;
    // The window calls in order, as short strings the tests compare whole.
    std::vector<std::string> calls;
    // The size of each AudioWrite, in order.
    std::vector<uint32_t> written;
};
// It is file-wide so the backend's free functions can reach it, and SetUp replaces it before every
// test.
Script script;

bool Open(HWND__ *, const char *title, int, int, int, int, bool framed) {
    script.calls.push_back(std::string("open ") + title + (framed ? " framed" : " popup"));
    return script.opens;
}
void Show(HWND__ *) { script.calls.push_back("show"); }
bool Active(void) { return script.active; }
void Focus(HWND__ *) { script.calls.push_back("focus"); }
void Hide(HWND__ *) { script.calls.push_back("hide"); }
void Size(HWND__ *, int *w, int *h) { *w = 800, *h = 600; }
void Position(HWND__ *, int *x, int *y) { *x = 10, *y = 20; }
void Frame(HWND__ *, bool framed) { script.calls.push_back(framed ? "framed" : "popup"); }
void Place(HWND__ *, int, int, int w, int h, bool) {
    script.calls.push_back("place " + std::to_string(w) + "x" + std::to_string(h));
}
// Fills in 1024x768 only when screenKnown is set; otherwise it answers false and leaves w and h
// untouched.
bool Screen(int *w, int *h) { return script.screenKnown && (*w = 1024, *h = 768, true); }
void Cursor(bool) {}
void StayAwake(bool awake) { script.awake = awake; }
bool DisplayUp(void) { return true; }
HRESULT SetMode(HWND__ *, int w, int h, int bpp) {
    script.calls.push_back("mode " + std::to_string(w) + "x" + std::to_string(h) + "x" +
                           std::to_string(bpp));
    return script.modeAnswer;
}
void Windowed(HWND__ *) { script.calls.push_back("windowed"); }
// A null area is kept as an all-zero RECT, which tells a picture the backend placed apart from one
// placed where asked.
HRESULT Present(HWND__ *, const uint8_t *pixels, int, int, int, int, const RECT *area) {
    script.presented.push_back(area ? *area : RECT{});
    script.firstBytes.push_back(pixels[0]);
    return DD_OK;
}
int RefreshRate(void) { return 0; }
bool Pump(void) { return PROV_PumpWaves(), false; }
bool Wait(void) { return script.canWait; }
// Any nonzero handle stands for an open device here. 0 is the refusal that waveOutOpen turns into
// MMSYSERR_NODRIVER.
intptr_t AudioOpen(int, int) { return script.audioOpens ? 7 : 0; }
bool AudioWrite(intptr_t, const void *, uint32_t size) {
    return script.written.push_back(size), true;
}
int64_t AudioTaken(intptr_t) { return script.taken; }
int64_t AudioHeard(intptr_t) { return script.heard; }
void AudioPause(intptr_t, bool) {}
void AudioReset(intptr_t) { script.calls.push_back("reset"); }
void AudioClose(intptr_t) { script.calls.push_back("close"); }
} // namespace

// The emulated calls reach the backend through this record, in its declared order. The bare true
// between Wait and AudioOpen is a fixed answer that no test changes.
const PROV_Record PROV_Backend = {
    Open,       Show,       Active,      Focus,      Hide,       Size,       Position,
    Frame,      Place,      Screen,      Cursor,     StayAwake,  DisplayUp,  SetMode,
    Windowed,   Present,    RefreshRate, Pump,       Wait,       true,       AudioOpen,
    AudioWrite, AudioTaken, AudioHeard,  AudioPause, AudioReset, AudioClose,
};

DWORD WINAPI GetTickCount(void) { return 0; }

namespace {
std::vector<UINT> heard;
// Records every message the window gets, in order, into heard.
LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    heard.push_back(message);
    if (message == WM_SYSCOMMAND)
        return 0; // refuses the screen saver and the monitor's sleep, as the framework does
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class CommonProvider : public ::testing::Test {
  protected:
    HWND window = NULL;

    // script, heard and the message queue are shared by every test, so each one is emptied first.
    void SetUp() override {
        script = Script{};
        heard.clear();
        QUEUE_Messages().clear();
        // It is static, so the class is registered once for the whole run and later tests reuse
        // it.
        static bool registered;
        if (!registered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = Procedure;
            wc.lpszClassName = "Common";
            ASSERT_NE(RegisterClassA(&wc), 0);
            registered = true;
        }
        window =
            CreateWindowExA(0, "Common", "fx", WS_POPUP, 0, 0, 320, 240, NULL, NULL, NULL, NULL);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window);
        PROV_CloseWaves();
    }

    // Takes every queued MM_WOM_DONE, in order: the headers handed back.
    static std::vector<WAVEHDR *> Done(void) {
        // Drains the whole queue: any other message is dropped rather than left for later.
        std::vector<WAVEHDR *> done;
        MSG msg;
        while (PeekMessageW(&msg, NULL, 0, 0, 1 /* PM_REMOVE */))
            if (msg.message == MM_WOM_DONE)
                done.push_back((WAVEHDR *)msg.lParam);
        return done;
    }

    HWAVEOUT OpenWave(void) {
        // Sixteen-bit stereo at 44100, four bytes a frame. CALLBACK_WINDOW sends each finished
        // header to the window as MM_WOM_DONE, which Done collects.
        WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
        HWAVEOUT wave = NULL;
        EXPECT_EQ(waveOutOpen(&wave, WAVE_MAPPER, &format, (DWORD_PTR)window, 0, CALLBACK_WINDOW),
                  MMSYSERR_NOERROR);
        return wave;
    }

    // The header is cleared first so that no flag from its last use carries over. An ASSERT here
    // ends only this helper, not the test.
    static void Write(HWAVEOUT wave, WAVEHDR *header, char *bytes, DWORD size) {
        *header = WAVEHDR{};
        header->lpData = bytes;
        header->dwBufferLength = size;
        ASSERT_EQ(waveOutPrepareHeader(wave, header, sizeof *header), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(wave, header, sizeof *header), MMSYSERR_NOERROR);
    }
};
} // namespace

TEST_F(CommonProvider, ABufferIsHandedBackOnceTheBackendHasTakenItsLastByte) {
    HWAVEOUT wave = OpenWave();
    static char bytes[3000];
    WAVEHDR a, b;
    Write(wave, &a, bytes, 1000);
    Write(wave, &b, bytes, 2000);
    // Each write reaches the backend at once and whole.
    EXPECT_EQ(script.written, (std::vector<uint32_t>{1000, 2000}));
    // Taken counts bytes since the open. a ends at byte 1000 and b at 3000, so a count one byte
    // short holds a back.
    script.taken = 999;
    EXPECT_TRUE(Done().empty());
    EXPECT_FALSE(a.dwFlags & WHDR_DONE);
    script.taken = 1000;
    EXPECT_EQ(Done(), std::vector<WAVEHDR *>{&a});
    EXPECT_TRUE(a.dwFlags & WHDR_DONE);
    EXPECT_EQ(waveOutClose(wave), WAVERR_STILLPLAYING); // b is still queued
    script.taken = 3000;
    EXPECT_EQ(Done(), std::vector<WAVEHDR *>{&b});
    EXPECT_EQ(waveOutClose(wave), MMSYSERR_NOERROR);
}

// A backend may count what a reset dropped as taken (SDL: it left the queue) or not (the browser:
// only what played). Either way the buffers written after the reset come back when they play.
TEST_F(CommonProvider, AfterAResetLaterBuffersComeBackWhenTheyPlayWhateverTheBackendCounts) {
    for (bool countsDropped : {true, false}) {
        SCOPED_TRACE(countsDropped ? "dropped counted as taken" : "played alone counted");
        script.taken = 0;
        HWAVEOUT wave = OpenWave();
        static char bytes[4000];
        WAVEHDR a, b, c;
        Write(wave, &a, bytes, 1000);
        Write(wave, &b, bytes, 1000);
        script.taken = 500; // half of a has played
        EXPECT_TRUE(Done().empty());
        if (countsDropped)
            script.taken = 2000; // the reset empties the queue
        ASSERT_EQ(waveOutReset(wave), MMSYSERR_NOERROR);
        // The reset hands back both a and b, the half-played one too, in the order they were
        // written.
        EXPECT_EQ(Done(), (std::vector<WAVEHDR *>{&a, &b}));
        // If the count was 2000 at the reset, c's 400 bytes end at 2400; if it stayed at 500, they
        // end at 900. Either way c ends at the count at the reset plus its size. The two steps
        // below land one byte short of that and then exactly on it.
        Write(wave, &c, bytes, 400);
        script.taken += 399;
        EXPECT_TRUE(Done().empty()) << "handed back before it played";
        script.taken += 1;
        EXPECT_EQ(Done(), std::vector<WAVEHDR *>{&c});
        EXPECT_EQ(waveOutClose(wave), MMSYSERR_NOERROR);
    }
}

TEST_F(CommonProvider, WaveCallsRefuseWhatWindowsRefuses) {
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
    HWAVEOUT wave = NULL;
    WAVEFORMATEX eight = format;
    eight.wBitsPerSample = 8;
    // Only 16-bit samples are taken, so an 8-bit format is refused as a bad parameter.
    EXPECT_EQ(waveOutOpen(&wave, WAVE_MAPPER, &eight, 0, 0, 0), MMSYSERR_INVALPARAM);
    script.audioOpens = false;
    EXPECT_EQ(waveOutOpen(&wave, WAVE_MAPPER, &format, 0, 0, 0), MMSYSERR_NODRIVER);
    script.audioOpens = true;
    wave = OpenWave();
    WAVEHDR header = {};
    char bytes[4];
    header.lpData = bytes;
    header.dwBufferLength = 4;
    // A header must go through waveOutPrepareHeader before it can be written.
    EXPECT_EQ(waveOutWrite(wave, &header, sizeof header), MMSYSERR_INVALHANDLE); // unprepared
    MMTIME time = {};
    script.heard = -50; // the device's own buffer still ahead of the listener
    EXPECT_EQ(waveOutGetPosition(wave, &time, sizeof time), MMSYSERR_NOERROR);
    // A negative count reads as position 0, and 441 reads as 441: the position is the backend's
    // count as it stands.
    EXPECT_EQ(time.u.sample, 0u);
    script.heard = 441;
    EXPECT_EQ(waveOutGetPosition(wave, &time, sizeof time), MMSYSERR_NOERROR);
    EXPECT_EQ(time.u.sample, 441u);
    EXPECT_EQ(waveOutClose(wave), MMSYSERR_NOERROR);
    // A closed handle is gone, so a second close is refused.
    EXPECT_EQ(waveOutClose(wave), MMSYSERR_INVALHANDLE);
}

// The browser never waits (its events come between frames); SDL does.
TEST_F(CommonProvider, GetMessageSaysNothingCanArriveWhereTheBackendCannotWait) {
    MSG msg;
    script.canWait = false;
    // With nothing queued and a backend that cannot wait, GetMessageW answers -1 at once instead
    // of blocking, and WaitMessage answers 0.
    EXPECT_EQ(GetMessageW(&msg, NULL, 0, 0), -1);
    EXPECT_EQ(WaitMessage(), 0);
    ASSERT_TRUE(PostMessageA(window, WM_KEYDOWN, 5, 0));
    // A message already queued comes back with 1, whatever the backend can do.
    EXPECT_EQ(GetMessageW(&msg, NULL, 0, 0), 1);
    EXPECT_EQ(msg.message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, 5u);
    PostQuitMessage(3);
    // WM_QUIT answers 0 and carries PostQuitMessage's code in wParam.
    EXPECT_EQ(GetMessageW(&msg, NULL, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(CommonProvider, ShowingAsksAboutPowerSavingAndActivatesAsTheBackendSays) {
    for (bool active : {true, false}) {
        script.active = active;
        heard.clear();
        ShowWindow(window, SW_SHOWDEFAULT);
        // Two WM_SYSCOMMAND and one WM_ACTIVATEAPP arrive whether or not the backend says it is
        // active.
        ASSERT_EQ(heard, (std::vector<UINT>{WM_SYSCOMMAND, WM_SYSCOMMAND, WM_ACTIVATEAPP}));
        EXPECT_TRUE(script.awake) << "the procedure refused the screen saver";
    }
    script.calls.clear();
    MSG close = {};
    close.hwnd = window;
    close.message = WM_CLOSE;
    // Closing reaches the backend only as Hide. StayAwake is then turned off, and the provider no
    // longer knows the window.
    DispatchMessageA(&close); // the default procedure destroys the window
    EXPECT_EQ(script.calls, std::vector<std::string>{"hide"});
    EXPECT_FALSE(script.awake);
    EXPECT_EQ(PROV_Window(window), nullptr);
    EXPECT_FALSE(PostMessageA(window, WM_KEYDOWN, 0, 0)) << "a destroyed window takes no message";
}

TEST_F(CommonProvider, WindowGeometryIsTheBackendsAndARefusedWindowIsNone) {
    RECT r = {};
    ASSERT_TRUE(GetClientRect(window, &r));
    // The client size is the backend's 800x600, not the 320x240 the window was created with.
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);
    POINT p = {1, 2};
    ASSERT_TRUE(ClientToScreen(window, &p));
    // ClientToScreen adds the backend's position (10, 20), so (1, 2) becomes (11, 22).
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 22);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    script.screenKnown = false;
    // A screen size the backend cannot give reads as 0.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    script.calls.clear();
    SetWindowLongA(window, GWL_STYLE, WS_OVERLAPPEDWINDOW);
    SetWindowPos(window, NULL, 0, 0, 0, 0, SWP_SHOWWINDOW);
    // The style change reaches the backend as a frame, and a 0x0 size goes out as 1x1.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"framed", "place 1x1"}));
    script.opens = false;
    EXPECT_EQ(CreateWindowExA(0, "Common", "no", 0, 0, 0, 1, 1, NULL, NULL, NULL, NULL), nullptr);
    // A window the backend refuses and one of an unregistered class both come back null.
    EXPECT_EQ(CreateWindowExA(0, "Unknown", "no", 0, 0, 0, 1, 1, NULL, NULL, NULL, NULL), nullptr);
}

TEST_F(CommonProvider, EnterTypesACharacterWhereTheBackendsTextLeavesItOut) {
    MSG key = {};
    key.hwnd = window;
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    // For Enter, TranslateMessage itself posts WM_CHAR with VK_RETURN to the queue.
    EXPECT_TRUE(TranslateMessage(&key));
    MSG typed;
    ASSERT_TRUE(PeekMessageW(&typed, NULL, 0, 0, 1 /* PM_REMOVE */));
    EXPECT_EQ(typed.message, (UINT)WM_CHAR);
    EXPECT_EQ(typed.wParam, (WPARAM)VK_RETURN);
    key.wParam = 'A';
    EXPECT_FALSE(TranslateMessage(&key)); // the backend's text input types letters
}

namespace {
// Opens a device on window at the given cooperative level and records a failure for any refusal,
// but still returns.
IDirectDraw7 *Device(HWND window, DWORD level) {
    IDirectDraw7 *dd = NULL;
    EXPECT_EQ(DirectDrawCreateEx(NULL, (LPVOID *)&dd, IID_IDirectDraw7, NULL), DD_OK);
    EXPECT_EQ(dd->SetCooperativeLevel(window, level), DD_OK);
    return dd;
}

// A flipping primary with one attached back buffer.
DDSURFACEDESC2 Chain(void) {
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    return desc;
}

// Writes only the surface's first byte, the byte Present records in firstBytes.
void Paint(IDirectDrawSurface7 *surface, uint8_t value) {
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(surface->Lock(NULL, &desc, 0, NULL), DD_OK);
    ((uint8_t *)desc.lpSurface)[0] = value;
    ASSERT_EQ(surface->Unlock(NULL), DD_OK);
}
} // namespace

// Each flip shows what was drawn into the back buffer, placed by the backend's rule.
TEST_F(CommonProvider, AFlipPresentsTheBackBufferDrawn) {
    IDirectDraw7 *dd = Device(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    DDSURFACEDESC2 desc = Chain();
    IDirectDrawSurface7 *primary = NULL, *back = NULL;
    // A chain needs a display mode set first.
    EXPECT_EQ(dd->CreateSurface(&desc, &primary, NULL), DDERR_GENERIC) << "a chain before a mode";
    script.calls.clear();
    ASSERT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DD_OK);
    EXPECT_EQ(script.calls, std::vector<std::string>{"mode 320x240x32"});
    // The mode taken is kept on the provider's record of the window.
    EXPECT_EQ(PROV_Window(window)->modeW, 320);
    ASSERT_EQ(dd->CreateSurface(&desc, &primary, NULL), DD_OK);
    DDSCAPS2 caps = {};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    // Each flip presents the back buffer just painted: 7, then 9.
    for (uint8_t value : {7, 9}) {
        Paint(back, value);
        ASSERT_EQ(primary->Flip(NULL, 0), DD_OK);
    }
    EXPECT_EQ(script.firstBytes, (std::vector<uint8_t>{7, 9}));
    EXPECT_EQ(script.presented[0].right, 0) << "a chain is placed by the backend";
    // Once a chain exists its size is fixed, so a new mode is refused.
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 32, 0, 0), DDERR_GENERIC) << "the chain is sized";
    primary->Release();
}

TEST_F(CommonProvider, AModeTheBackendRefusesIsNotTaken) {
    IDirectDraw7 *dd = Device(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    // An 8-bit mode is refused even though the backend would answer DD_OK.
    EXPECT_EQ(dd->SetDisplayMode(320, 240, 8, 0, 0), DDERR_INVALIDMODE);
    script.modeAnswer = DDERR_INVALIDMODE;
    EXPECT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DDERR_INVALIDMODE);
    // A refused mode leaves modeW at 0, so the chain below is still refused.
    EXPECT_EQ(PROV_Window(window)->modeW, 0);
    DDSURFACEDESC2 desc = Chain();
    IDirectDrawSurface7 *primary = NULL;
    EXPECT_EQ(dd->CreateSurface(&desc, &primary, NULL), DDERR_GENERIC);
}

// In a window, a blit to the screen is placed where asked, in the window's own coordinates.
TEST_F(CommonProvider, ABlitToTheScreenIsShownAtOnceInTheWindowsCoordinates) {
    IDirectDraw7 *dd = Device(window, DDSCL_NORMAL);
    // The normal cooperative level tells the backend to go windowed.
    EXPECT_EQ(script.calls.back(), "windowed");
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7 *screen = NULL, *picture = NULL;
    ASSERT_EQ(dd->CreateSurface(&desc, &screen, NULL), DD_OK);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = 64, desc.dwHeight = 48;
    ASSERT_EQ(dd->CreateSurface(&desc, &picture, NULL), DD_OK);
    Paint(picture, 5);
    RECT onScreen = {110, 220, 238, 316}; // the window's client starts at (10, 20)
    ASSERT_EQ(screen->Blt(&onScreen, picture, NULL, DDBLT_WAIT, NULL), DD_OK);
    // The blit is presented at once, with no flip.
    ASSERT_EQ(script.presented.size(), 1u);
    RECT at = script.presented[0];
    // These are screen coordinates less the client origin: 110-10, 220-20, 238-10 and 316-20 give
    // 100, 200, 228 and 296.
    EXPECT_EQ(at.left, 100);
    EXPECT_EQ(at.top, 200);
    EXPECT_EQ(at.right, 228);
    EXPECT_EQ(at.bottom, 296);
    EXPECT_EQ(script.firstBytes[0], 5);
    screen->Release();
}
