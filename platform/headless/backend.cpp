// The headless provider, for the renderer and the recorder: windows that exist only as sizes,
// no events, no sound device, and pictures kept in the surfaces they were drawn in (the renderer
// reads the back buffer). No display library is linked.
#include "platform/common/provider.h"

#include <stdlib.h>

#include <deque>

namespace {
// What a window would have been: its place and size.
struct Place {
    int x, y, width, height;
};
// The screen such a program pretends to have.
const int ScreenW = 1024, ScreenH = 768;
std::deque<Place> places; // each window's, for the process' life, as its handle is
} // namespace

static Place *HLP_Place(HWND__ *window) { return (Place *)window->native; }

static bool HLP_Open(HWND__ *window, const char *, int x, int y, int width, int height, bool) {
    places.push_back(Place{x, y, width, height});
    window->native = &places.back();
    return true;
}

static void HLP_Size(HWND__ *window, int *width, int *height) {
    *width = HLP_Place(window)->width, *height = HLP_Place(window)->height;
}

static void HLP_Position(HWND__ *window, int *x, int *y) {
    *x = HLP_Place(window)->x, *y = HLP_Place(window)->y;
}

static void HLP_PlaceAt(HWND__ *window, int x, int y, int width, int height, bool) {
    *HLP_Place(window) = Place{x, y, width, height};
}

static bool HLP_Screen(int *width, int *height) {
    *width = ScreenW, *height = ScreenH;
    return true;
}

// A mode covers the screen, as full screen would.
static HRESULT HLP_SetMode(HWND__ *window, int, int, int) {
    *HLP_Place(window) = Place{0, 0, ScreenW, ScreenH};
    return DD_OK;
}

static HRESULT HLP_Present(HWND__ *, const uint8_t *, int, int, int, int, const RECT *) {
    return DD_OK; // the picture stays in its surface
}

static int HLP_RefreshRate(void) { return 0; }
static intptr_t HLP_AudioOpen(int, int) { return 0; } // music is decoded, never played
static bool HLP_AudioWrite(intptr_t, const void *, uint32_t) { return false; }
static int64_t HLP_AudioCount(intptr_t) { return 0; }
static void HLP_AudioPause(intptr_t, bool) {}
static void HLP_AudioDevice(intptr_t) {}

const PROV_Record PROV_Backend = {
    HLP_Open,          PROV_Ignore,       PROV_Always,      PROV_Ignore,    PROV_Ignore,
    HLP_Size,          HLP_Position,      PROV_IgnoreFrame, HLP_PlaceAt,    HLP_Screen,
    PROV_IgnoreSwitch, PROV_IgnoreSwitch, PROV_Always,      HLP_SetMode,    PROV_Ignore,
    HLP_Present,       HLP_RefreshRate,   PROV_WavesAlone,  PROV_NeverWait, true,
    HLP_AudioOpen,     HLP_AudioWrite,    HLP_AudioCount,   HLP_AudioCount, HLP_AudioPause,
    HLP_AudioDevice,   HLP_AudioDevice,
};

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT) {
    PROV_SayBox(&caption, &text);
    return 1; // IDOK
}

// The process' end, as Windows' start-up code ends it after WinMain.
void WINAPI ExitProcess(UINT exitCode) {
    PROV_CloseWaves();
    exit((int)exitCode);
}
