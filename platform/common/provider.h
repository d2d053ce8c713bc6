// What a provider beneath the emulated Win32 calls gives them: one record of small calls on its
// own windows, display, events and sound, as SDL's drivers give theirs. platform/common/ writes
// the Win32 side once over it (the class table, the windows, the message queue, DirectDraw's
// device and surfaces, the wave bookkeeping); SDL (platform/sdl/), the browser (platform/web/)
// and the headless renderer (platform/headless/) each fill one, linked in as PROV_Backend.
#pragma once

#include "platform/win32/win32.h"

#include <stdint.h>

#include <memory>
#include <vector>

// A window of ours: the backend's own behind a handle, and the procedure its class names.
struct HWND__ {
    void *native;  // the backend's window (an SDL window; the page's canvas needs none)
    void *display; // the backend's means of showing pictures in it, made when first needed
    WNDPROC proc;
    bool destroyed;
    int modeW, modeH; // the display mode shown in the window while exclusive, else 0
};

struct PROV_Record {
    // ---- Windows
    // Makes window's hidden backend window of width x height at x, y (framed: with a frame and
    // resizable; else a bare pop-up), named title. False where none can be made.
    bool (*open)(HWND__ *window, const char *title, int x, int y, int width, int height,
                 bool framed);
    void (*show)(HWND__ *window); // shown, raised and given the input
    bool (*active)(void);         // whether a window just shown is the active one
    void (*focus)(HWND__ *window);
    void (*hide)(HWND__ *window); // once destroyed
    void (*size)(HWND__ *window, int *width, int *height);
    void (*position)(HWND__ *window, int *x, int *y); // of its client area on the screen
    void (*frame)(HWND__ *window, bool framed);
    void (*place)(HWND__ *window, int x, int y, int width, int height, bool show);
    bool (*screen)(int *width, int *height); // the desktop's size; false where none is known
    void (*cursor)(bool shown);
    void (*stayAwake)(bool awake); // holds the screen saver and the monitor's sleep off, or not
    // ---- The display
    bool (*displayUp)(void); // false where no display can be reached (said once, why)
    // Readies window to show pictures of a width x height x bpp mode (16, 24 or 32 bits)
    // scaled onto the whole screen. DD_OK, DDERR_INVALIDMODE for a mode it cannot show, or
    // DDERR_GENERIC.
    HRESULT (*setMode)(HWND__ *window, int width, int height, int bpp);
    void (*windowed)(HWND__ *window); // the window's own size and place again
    // Shows a width x height picture of bpp bits a pixel (16: 5-6-5; 24: blue, green, red bytes;
    // 32: 0x00RRGGBB words) in area of the window's client (null: where platform/fit.h places
    // it), black around it.
    HRESULT (*present)
    (HWND__ *window, const uint8_t *pixels, int pitch, int width, int height, int bpp,
     const RECT *area);
    int (*refreshRate)(void); // the screen's, in hertz; 0 where unknown
    // ---- Events
    // Moves what has happened into the queue (PROV_Post) or to the procedures (PROV_Send). True
    // when a message was sent to a procedure rather than queued.
    bool (*pump)(void);
    // Sleeps until something may have happened; false where nothing ever can (no display, or a
    // page, whose events come between frames).
    bool (*wait)(void);
    // Whether TranslateMessage types Enter, Backspace and Tab itself (where the backend's own
    // text input leaves them out).
    bool typesControlKeys;
    // ---- Sound: one stream of 16-bit samples, interleaved
    // A device for rate and channels, or 0 where none can be opened.
    intptr_t (*audioOpen)(int rate, int channels);
    bool (*audioWrite)(intptr_t device, const void *bytes, uint32_t size);
    int64_t (*audioTaken)(intptr_t device); // bytes played (or past return) since opening
    int64_t (*audioHeard)(intptr_t device); // frames the listener has heard since the last reset
    void (*audioPause)(intptr_t device, bool paused);
    void (*audioReset)(intptr_t device); // what was written and not played, dropped
    void (*audioClose)(intptr_t device);
};

// The provider's record.
extern const PROV_Record PROV_Backend;

// Ready-made calls for a record whose backend has nothing to do for them (the page, headless).
void PROV_Ignore(HWND__ *window); // show, focus, hide, windowed
void PROV_IgnoreFrame(HWND__ *window, bool framed);
void PROV_IgnoreSwitch(bool on); // the cursor, staying awake
bool PROV_WavesAlone(void);      // a pump with no events of its own: the wave buffers played
bool PROV_NeverWait(void);       // nothing arrives while one waits
bool PROV_Always(void);          // active, a display up: always

// The window behind a handle, or null for one that is unknown or destroyed.
HWND__ *PROV_Window(HWND hwnd);
// Every window made, destroyed ones too (handles never dangle).
const std::vector<std::unique_ptr<HWND__>> &PROV_Windows(void);
// Forgets every window, once the backend has let its own go (at the end).
void PROV_ForgetWindows(void);
// Sends a message straight to a window's procedure, as SendMessage does.
LRESULT PROV_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the thread, stamped with the time now.
void PROV_Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Says a box's words on standard error, where a user who started the program from a terminal
// looks first; a missing caption or text becomes the default.
void PROV_SayBox(const char **caption, const char **text);
// Lets every DirectDraw device go, at the end.
void PROV_ReleaseDevices(void);
// Hands back every wave buffer played (MM_WOM_DONE to its window). True while any is queued.
bool PROV_PumpWaves(void);
// Closes every wave device, at the end.
void PROV_CloseWaves(void);
