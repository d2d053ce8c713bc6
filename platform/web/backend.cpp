// The browser provider's record beneath the emulated Win32 calls: the page lays out, shows and
// hides its canvas itself, so most of a window's calls do nothing here; its events come by
// themselves, between frames, so nothing is pumped or waited for.
#include "platform/web/web.h"

static void WEBP_Size(HWND__ *, int *width, int *height) { WEBP_ScreenSize(width, height); }
static void WEBP_Position(HWND__ *, int *x, int *y) { *x = *y = 0; }
static void WEBP_Place(HWND__ *, int, int, int, int, bool) {}

const PROV_Record PROV_Backend = {
    WEBP_Open,         PROV_Ignore,       WEBP_Visible,     PROV_Ignore,     PROV_Ignore,
    WEBP_Size,         WEBP_Position,     PROV_IgnoreFrame, WEBP_Place,      WEBP_ScreenSize,
    PROV_IgnoreSwitch, PROV_IgnoreSwitch, PROV_Always,      WEBP_SetMode,    PROV_Ignore,
    WEBP_Present,      WEBP_RefreshRate,  PROV_WavesAlone,  PROV_NeverWait,  false,
    WEBP_AudioOpen,    WEBP_AudioWrite,   WEBP_AudioTaken,  WEBP_AudioHeard, WEBP_AudioPause,
    WEBP_AudioReset,   WEBP_AudioClose,
};
