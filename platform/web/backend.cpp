// The browser provider's record beneath the emulated Win32 calls: the page lays out, shows and
// hides its canvas itself, so most of a window's calls do nothing here, and nothing waits.
#include "platform/web/web.h"

static void WEBP_Nothing(HWND__ *) {}
static void WEBP_Size(HWND__ *, int *width, int *height) { WEBP_ScreenSize(width, height); }
static void WEBP_Position(HWND__ *, int *x, int *y) { *x = *y = 0; }
static void WEBP_Frame(HWND__ *, bool) {}
static void WEBP_Place(HWND__ *, int, int, int, int, bool) {}
static void WEBP_Switch(bool) {}
static bool WEBP_Pump(void) { return PROV_PumpWaves(), false; } // the page's events come by themselves
static bool WEBP_Wait(void) { return false; } // they come between frames, never while one waits

const PROV_Record PROV_Backend = {
    WEBP_Open,      WEBP_Nothing,    WEBP_Visible,     WEBP_Nothing,    WEBP_Nothing,
    WEBP_Size,      WEBP_Position,   WEBP_Frame,       WEBP_Place,      WEBP_ScreenSize,
    WEBP_Switch,    WEBP_Switch,     WEBP_DisplayUp,   WEBP_SetMode,    WEBP_Windowed,
    WEBP_Present,   WEBP_RefreshRate, WEBP_Pump,       WEBP_Wait,       false,
    WEBP_AudioOpen, WEBP_AudioWrite, WEBP_AudioTaken, WEBP_AudioHeard, WEBP_AudioPause,
    WEBP_AudioReset, WEBP_AudioClose,
};
