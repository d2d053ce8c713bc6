// The frames-per-second figure and its readout in the back buffer's top-left corner.
#include "display/ddraw.h"

#include <stdio.h>
#include <string.h>

float Fps;
DWORD FpsTick;
int64_t FpsFrames;
int32_t FpsVisible;

// Closes the measuring window once more than a second has passed, wrap of the tick included.
static void DDRAW_Measure(void) {
    if ((DWORD)(GetTickCount() - FpsTick) <= 1000)
        return;
    DWORD elapsed = GetTickCount() - FpsTick;
    Fps = (float)((double)FpsFrames * 1000.0 / elapsed);
    FpsFrames = 0;
    FpsTick = GetTickCount();
}

// One line of white text over the back buffer: over the picture, or on black (a notice, which
// must be read over any picture).
static void DDRAW_Write(int y, const char *text, bool onBlack) {
    HDC dc;
    if (BackSurface->GetDC(&dc) != DD_OK)
        return;
    SetBkMode(dc, onBlack ? OPAQUE : TRANSPARENT);
    if (onBlack)
        SetBkColor(dc, 0);
    SetTextColor(dc, 0x00FFFFFFu); // white; with the top byte set it would be CLR_INVALID
    TextOutA(dc, 0, y, text, (int)strlen(text));
    BackSurface->ReleaseDC(dc);
}

static void DDRAW_DrawReadout(void) {
    char text[48];
    if (Display.readoutTime)
        snprintf(text, sizeof text, "%3.1f fps %.1f s", Fps, Display.readoutSeconds);
    else
        snprintf(text, sizeof text, "%3.1f fps", Fps);
    DDRAW_Write(0, text, false);
}

void DDRAW_CountFrame(void) {
    FpsFrames++;
    if (Display.notice) {
        // A space each side: a margin of black, and the first letter clear of the edge.
        char text[512];
        snprintf(text, sizeof text, " %s ", Display.notice);
        DDRAW_Write(10, text, true);
    }
    if (FpsVisible != 1)
        return; // the clock is read only while the readout shows
    DDRAW_Measure();
    DDRAW_DrawReadout();
}

void DDRAW_RestartFps(void) {
    FpsTick = GetTickCount();
    FpsFrames = 0;
}

// A window that spanned a pause would average the pause in: the first figure shown after
// switching on would be far too low.
void DDRAW_SetFpsVisible(int32_t flag) {
    if (flag == 1 && FpsVisible != 1)
        DDRAW_RestartFps();
    FpsVisible = flag;
}

void DDRAW_ToggleFps(void) { DDRAW_SetFpsVisible(FpsVisible == 0 ? 1 : 0); }
