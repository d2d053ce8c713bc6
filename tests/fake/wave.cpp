// The fake wave output: records every call, answers as scripted, and keeps the buffers written.
#include "tests/fake/internal.h"

#include <string.h>

using fake::H;
using fake::Record;
using fake::script;

// A fixed handle that is never dereferenced; every fake call logs its device through H, so a test
// can check which handle each call was given.
static HWAVEOUT__ *const theDevice = (HWAVEOUT__ *)0x3A7E;

// Logs the device id, sample rate, channels, bits per sample, callback and flags. The handle is
// filled in only when the scripted result is MMSYSERR_NOERROR; otherwise the caller gets NULL
// along with that scripted error.
MMRESULT WINAPI waveOutOpen(HWAVEOUT *device, UINT id, const WAVEFORMATEX *format,
                            DWORD_PTR callback, DWORD_PTR, DWORD flags) {
    Record("waveOutOpen", {id, format->nSamplesPerSec, format->nChannels, format->wBitsPerSample,
                           (uint64_t)callback, flags});
    *device = script.waveOpen == MMSYSERR_NOERROR ? theDevice : NULL;
    return script.waveOpen;
}

// Setting WHDR_PREPARED here, and clearing it on unprepare, leaves the header flags as the code
// under test expects them after each call.
MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT device, WAVEHDR *header, UINT) {
    Record("waveOutPrepareHeader", {H(device)});
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR *header, UINT) {
    Record("waveOutUnprepareHeader", {H(device)});
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// Only the header pointer is kept, not a copy, so the header must outlive the next reset. No
// WHDR_DONE is set here: a written buffer stays unplayed until waveOutReset.
MMRESULT WINAPI waveOutWrite(HWAVEOUT device, WAVEHDR *header, UINT) {
    Record("waveOutWrite", {H(device), header->dwBufferLength});
    fake::waveWritten.push_back(header);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutPause(HWAVEOUT device) {
    Record("waveOutPause", {H(device)});
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutRestart(HWAVEOUT device) {
    Record("waveOutRestart", {H(device)});
    return MMSYSERR_NOERROR;
}

// Every buffer comes back played, as winmm hands them back on a reset.
MMRESULT WINAPI waveOutReset(HWAVEOUT device) {
    Record("waveOutReset", {H(device)});
    // Marks each pending header done and then empties the list, so a second reset changes nothing.
    for (WAVEHDR *h : fake::waveWritten)
        h->dwFlags |= WHDR_DONE;
    fake::waveWritten.clear();
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT device) {
    Record("waveOutClose", {H(device)});
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetPosition(HWAVEOUT device, MMTIME *time, UINT) {
    Record("waveOutGetPosition", {H(device), time->wType});
    // Each call takes the next scripted position while any remain; after that the last one
    // repeats. With positions {100, 200}, three calls read 100, 200, 200.
    if (!script.wavePositions.empty()) {
        script.wavePosition = script.wavePositions.front();
        script.wavePositions.pop_front();
    }
    // The requested wType is recorded above and then overwritten, because this fake answers only
    // in samples.
    time->wType = TIME_SAMPLES;
    time->u.sample = script.wavePosition;
    return MMSYSERR_NOERROR;
}

// ntdll and its wine_get_version, there as under Wine when the script says so.
static HINSTANCE__ *const theNtdll = (HINSTANCE__ *)0x7D11;

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    Record("GetModuleHandleA", {});
    // Only the exact name "ntdll.dll" gets the handle; a NULL name or any other name gets NULL.
    return name && strcmp(name, "ntdll.dll") == 0 ? theNtdll : NULL;
}

// Only its address matters: GetProcAddress returns it as a non-null answer.
static void Wine(void) {}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    Record("GetProcAddress", {H(module)});
    // All three must hold: the ntdll handle, script.wine set, and the exact name; any other lookup
    // gets NULL.
    return module == theNtdll && script.wine && strcmp(name, "wine_get_version") == 0 ? Wine : NULL;
}
