// The Windows and DirectDraw 7 subset the core uses, declared for platforms that lack the real one.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Calling conventions only matter on 32-bit Windows; elsewhere they vanish.
#define WINAPI
#define CALLBACK
#define STDMETHODCALLTYPE

// Scalar types: the widths Windows gives them, whatever the host's long is.
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint16_t ATOM;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int32_t HRESULT;
typedef uint32_t COLORREF;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef void *LPVOID;
typedef uintptr_t DWORD_PTR;
typedef DWORD *LPDWORD;
typedef void *HANDLE;
typedef char *LPSTR;
typedef const char *LPCSTR;

// Handles are opaque pointers, one distinct type each so they cannot be mixed up.
struct HWND__;
struct HINSTANCE__;
struct HDC__;
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HMENU__;
struct HWAVEOUT__;
typedef HWND__ *HWND;
typedef HWAVEOUT__ *HWAVEOUT;
typedef HINSTANCE__ *HINSTANCE;
typedef HINSTANCE HMODULE;
typedef void (*FARPROC)(void);
typedef HDC__ *HDC;
typedef HICON__ *HICON;
typedef HCURSOR__ *HCURSOR;
typedef HBRUSH__ *HBRUSH;
typedef HMENU__ *HMENU;

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT *LPRECT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};

// winmm's wave output: the format, the buffers handed to the device, and where it has played to.
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

struct WAVEHDR {
    LPSTR lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    DWORD dwLoops;
    WAVEHDR *lpNext;
    DWORD_PTR reserved;
};

struct MMTIME {
    UINT wType;
    union {
        DWORD ms;
        DWORD sample;
        DWORD cb;
        DWORD ticks;
    } u;
};
typedef UINT MMRESULT;

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef const IID &REFIID;

// Messages.
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCOMMAND 0x0112
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELEAVE 0x02A3
#define MM_WOM_DONE 0x03BD

// Keys and system commands.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define SC_CLOSE 0xF060
#define SC_SCREENSAVE 0xF140
#define SC_MONITORPOWER 0xF170

// Window class, window and message flags.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
#define WS_OVERLAPPEDWINDOW 0x00CF0000u
#define GWL_STYLE (-16)
#define SWP_NOZORDER 0x0004u
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SIZE_MINIMIZED 1
#define PM_NOREMOVE 0x0000
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SW_SHOWDEFAULT 10
#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define MB_ICONEXCLAMATION 0x00000030u
#define TRANSPARENT 1
#define OPAQUE 2
#define WHEEL_DELTA 120
#define TME_LEAVE 0x00000002u
#define WAVE_FORMAT_PCM 1
#define WAVE_MAPPER ((UINT)-1)
#define CALLBACK_WINDOW 0x00010000u
#define WHDR_DONE 0x00000001u
#define WHDR_PREPARED 0x00000002u
#define TIME_SAMPLES 0x0002
#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_INVALPARAM 11
#define WAVERR_STILLPLAYING 33

// Stock resources, named by number as Windows does.
#define IDC_ARROW ((LPCSTR)(uintptr_t)32512)
#define IDI_APPLICATION ((LPCSTR)(uintptr_t)32512)

// user32
ATOM WINAPI RegisterClassA(const WNDCLASSA *wc);
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow);
BOOL WINAPI UpdateWindow(HWND hwnd);
HWND WINAPI SetFocus(HWND hwnd);
int WINAPI GetSystemMetrics(int index);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI SetCursor(HCURSOR cursor);
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL WINAPI PeekMessageW(MSG *msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL WINAPI GetMessageW(MSG *msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL WINAPI TranslateMessage(const MSG *msg);
LRESULT WINAPI DispatchMessageA(const MSG *msg);
BOOL WINAPI WaitMessage(void);
BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
BOOL WINAPI ClientToScreen(HWND hwnd, POINT *point);
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value);
BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags);
BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT *track);

// kernel32's modules: asked for ntdll's wine_get_version, which only Wine has.
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);

// kernel32 and winmm clocks: milliseconds, wrapping at 2^32.
DWORD WINAPI GetTickCount(void);
DWORD WINAPI timeGetTime(void);
void WINAPI Sleep(DWORD milliseconds);

// winmm wave output. With CALLBACK_WINDOW the device posts MM_WOM_DONE (wParam the device,
// lParam the buffer) to the window as each buffer is played.
MMRESULT WINAPI waveOutOpen(HWAVEOUT *device, UINT deviceId, const WAVEFORMATEX *format,
                            DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT device, WAVEHDR *header, UINT size);
MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR *header, UINT size);
MMRESULT WINAPI waveOutWrite(HWAVEOUT device, WAVEHDR *header, UINT size);
MMRESULT WINAPI waveOutPause(HWAVEOUT device);
MMRESULT WINAPI waveOutRestart(HWAVEOUT device);
MMRESULT WINAPI waveOutReset(HWAVEOUT device);
MMRESULT WINAPI waveOutClose(HWAVEOUT device);
MMRESULT WINAPI waveOutGetPosition(HWAVEOUT device, MMTIME *time, UINT size);

// gdi32
int WINAPI SetBkMode(HDC dc, int mode);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

// kernel32: the process' end, with its exit code, once the platform has been let go.
[[noreturn]] void WINAPI ExitProcess(UINT exitCode);

// The program's entry, called by the platform's start-up code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

#include "platform/win32/ddraw7.h"
