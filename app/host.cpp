// The door's settings and looks: what a host may set and read of the shell and the display,
// each through a call, so that their variables stay theirs.
#include "app/app.h"
#include "display/ddraw.h"
#include "fail/box.h"

void HOST_SetWindowed(int32_t windowed) { Display.windowed = windowed != 0; }

void HOST_SetKeyHook(void (*hook)(int32_t key)) { App.keyHook = hook; }

void HOST_ShowTime(int32_t on, float seconds) {
    Display.readoutTime = on != 0;
    Display.readoutSeconds = seconds;
}

void HOST_Notice(const char *text) { Display.notice = text; }

void HOST_WriteReadout(void) { DDRAW_CountFrame(); }

int32_t HOST_ReadPicture(uint8_t *rgb) { return DDRAW_ReadBack(rgb); }

void HOST_FollowWindow(int32_t scale) { App.followScale = scale > 0 ? scale : 0; }

void HOST_PlaceWindow(int32_t side) { App.side = side < 0 ? -1 : side > 0 ? 1 : 0; }

void HOST_SetOwnKeys(int32_t own) { App.ownKeys = own != 0; }

void HOST_Quit(int32_t code) { PostQuitMessage(code); }

void HOST_Exit(int32_t code) { ExitProcess((UINT)code); }

void HOST_Alert(const char *title, const char *text) {
    FAIL_Box(NULL, text, title, MB_OK | MB_ICONERROR);
}

void HOST_ScreenSize(int32_t *width, int32_t *height) {
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
}
