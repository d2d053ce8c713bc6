// A scripted stand-in for the platform: records every call with its arguments and answers with
// the results a test sets in fake::script.
#pragma once

#include "platform/api.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fake {

struct Call {
    std::string name;               // "Back.Lock", "MessageBoxA", "VIS_Frame", ...
    std::vector<uint64_t> args;     // numbers and handles, in argument order
    std::vector<std::string> texts; // string arguments, in argument order
};

struct Script {
    ATOM classAtom = 0xC0DE;
    HWND window = (HWND)0x1234;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool activateOnShow = true;     // Windows sends WM_ACTIVATEAPP 1 while showing
    LRESULT defaultResult = 0x5EED; // what DefWindowProcA returns (but for WM_CLOSE)

    HRESULT create = DD_OK;                 // DirectDrawCreateEx
    HRESULT cooperate = DD_OK;              // SetCooperativeLevel
    HRESULT mode = DD_OK;                   // SetDisplayMode of the frame's own mode
    HRESULT otherModes = DD_OK;             // SetDisplayMode of any other mode
    std::vector<std::vector<DWORD>> listed; // EnumDisplayModes: width, height, bits
    HRESULT clipper = DD_OK;                // CreateClipper
    HRESULT blit = DD_OK;                   // Blt
    DWORD hertz = 60;                       // GetMonitorFrequency; 0 fails
    RECT client = {0, 0, 1920, 1080};       // GetClientRect
    POINT clientOrigin = {0, 0};            // ClientToScreen
    HRESULT surface = DD_OK;                // CreateSurface
    HRESULT attached = DD_OK;               // GetAttachedSurface
    HRESULT getDC = DD_OK;
    HRESULT describe = DD_OK;  // GetSurfaceDesc
    DWORD bitCount = 0;        // surfaces' bits a pixel; 0: the mode set's, else the desktop's 32
    DWORD asked = 0;           // the depth of the last SetDisplayMode granted
    std::deque<HRESULT> locks; // results of the next locks; DD_OK once empty
    std::deque<HRESULT> flips; // results of the next flips; DD_OK once empty
    LONG pitch = 1280;         // the surfaces' row pitch in bytes
    DWORD rows = 240;

    std::deque<DWORD> times; // next timeGetTime readings; then `time`
    DWORD time = 0;
    std::deque<DWORD> ticks; // next GetTickCount readings; then `tick`
    DWORD tick = 0;

    MMRESULT waveOpen = MMSYSERR_NOERROR; // waveOutOpen
    std::deque<DWORD> wavePositions;      // next waveOutGetPosition answers, in frames; then
    DWORD wavePosition = 0;               // this one
    bool wine = false; // ntdll answers for wine_get_version, as under Wine
    int box = 1;       // MessageBoxA's answer (IDOK); 0 where no box can be shown

    int32_t visInit = 1;                           // what the probe effect's VIS_Init returns
    std::function<void()> onInit;                  // runs inside VIS_Init
    std::function<void(uint8_t *, float)> onFrame; // runs inside VIS_Frame
    std::function<void()> onShutdown;              // runs inside VIS_Shutdown
    std::function<void()> onFlip;                  // runs inside each Flip call
    std::function<void()> onWait;                  // runs inside WaitMessage
    size_t callLimit = 100000; // past this many calls the fake throws: a loop ran away
};

extern Script script;
extern std::vector<Call> calls;
extern std::deque<MSG> queue;  // the thread's message queue
extern WNDCLASSA registered;   // the class last registered
extern DDSURFACEDESC2 created; // the description CreateSurface received
extern DDSCAPS2 attachedCaps;  // the caps GetAttachedSurface received
extern bool initBufferZero;    // the frame buffer held only zeros when VIS_Init ran
extern std::vector<float> frameSeconds;
extern std::vector<WAVEHDR *> waveWritten; // buffers written to the wave device, not yet reset
extern std::vector<uint8_t> backMemory;    // the back buffer's pixels: pitch x rows
extern IDirectDraw7 *const device;
extern IDirectDrawSurface7 *const primary;
extern IDirectDrawSurface7 *const back;
extern IDirectDrawSurface7 *const frame; // the frame's own surface, on the scaled paths

// Empties the record and the queue and restores the default script and surfaces.
void Reset();

// Queues a message for the window.
void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

std::vector<std::string> Names();
std::vector<Call> CallsTo(const std::string &name);
size_t Count(const std::string &name);
// Position of the first call to name in the record, or -1.
long IndexOf(const std::string &name);

} // namespace fake
