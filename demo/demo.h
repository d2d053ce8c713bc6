// A demo: several effects as parts of one program, each drawing into a frame of its own at its
// own size, depth, palette and aspect; the parts are fitted to the demo's 32-bit screen and cut,
// crossfaded and faded on the demo's sync tracks ("part", "fade", "flash", "end"), its music the
// clock. To the shell the demo is one effect: it defines the effect's settings and hooks.
#pragma once

#include "demo/part.h"

#include <stdint.h>

// One part: its name and its effect's settings and hooks (the build's, or a live library's).
struct DemoPart {
    const char *name;
    const EffectHooks *hooks;
};

// The demo's own settings, from its add_demo line.
struct DemoSettings {
    const char *name;
    const char *music;     // the data name of its music, or null
    float beatsPerMinute;  // 0: the sync clock's default tempo
    int32_t rowsPerBeat;   // 0: as above
    const char *base;      // the track files' base, or null for the default
    int32_t width, height; // the screen's frame; 0, 0: the largest part's
};

// Called by the table the build makes for a demo, before main: its parts in order and its
// settings. Sets the screen's size (VIS_Width, VIS_Height) before start-up reads it.
void DEMO_Set(const DemoPart *parts, int32_t count, const DemoSettings *settings);

// The demo's hooks, which a demo's program makes its effect's (demo/hooks.cpp) and the live host
// calls as an effect's: the parts started behind a loading bar, then the music (0, the failing
// part named, when one refuses); a frame at seconds; every started part ended.
int32_t DEMO_Init(uint8_t *buffer);
void DEMO_Frame(uint8_t *buffer, float seconds);
void DEMO_Shutdown(void);

// The parts, as DEMO_Set gave them (a host may replace one, keeping the array).
extern const DemoPart *DemoParts;
extern int32_t DemoPartCount;
extern DemoSettings DemoOwn;

// ---- Parts (parts.cpp) -----------------------------------------------------------------------

// Makes part i's frame and runs its VIS_Init. Returns 1, or 0 with the part named in the reason.
int32_t DEMO_StartPart(int32_t i);

// Draws part i at seconds and fits it into screen (VIS_Width x VIS_Height 32-bit pixels), black
// around it.
void DEMO_DrawPart(int32_t i, float seconds, uint32_t *screen);

// Runs part i's VIS_Shutdown, if it started, and frees its frame.
void DEMO_EndPart(int32_t i);

// After a part's hook was left without returning (the live host's guard caught a crash): the
// demo's own settings, palette and shape put back in place of the part's.
void DEMO_Abandon(void);

// ---- The picture (blend.cpp) -----------------------------------------------------------------

// dst = a + (b - a) x mix, per component, mix 0..1, count pixels (dst may be a).
void DEMO_Crossfade(uint32_t *dst, const uint32_t *a, const uint32_t *b, int32_t count,
                    float mix);

// Towards black by fade, then towards white by flash, each 0..1 (outside it clamped).
void DEMO_Fade(uint32_t *pixels, int32_t count, float fade, float flash);

// The loading bar over the whole screen: done of count parts started.
void DEMO_DrawLoading(uint32_t *screen, int32_t done, int32_t count);

// ---- The running order (order.cpp) -----------------------------------------------------------

// Makes the demo's tracks and takes the music's length (0 without music): call once the music
// plays.
void DEMO_StartOrder(double musicSeconds);

// The part value at the frame's time: the "part" track where it has keys, else the parts in
// equal shares of the music (20 seconds each without), crossfading over each share's last
// second. Clamped to 0..count-1.
double DEMO_PartAt(float seconds);

// The "fade" and "flash" tracks now.
float DEMO_FadeNow(void);
float DEMO_FlashNow(void);

// Whether the demo is over at seconds: past its music's end, or "end" at 1 or more.
int32_t DEMO_Over(float seconds);
