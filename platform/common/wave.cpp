// winmm's wave output over the provider's sound: buffers written to its stream, handed back
// (MM_WOM_DONE to the window) once played, and the position the listener hears.
#include "platform/common/provider.h"

#include <deque>
#include <utility>

// The given and dropped counts are in bytes, the same unit audioTaken reports, so that their sum
// can be set against each buffer's end.
struct HWAVEOUT__ {
    intptr_t device;
    HWND window;
    int64_t given;                                     // bytes written since opening
    int64_t dropped;                                   // bytes a reset took back before they played
    // Kept in write order, so the ends rise from front to back and handing back can stop at the
    // first one not yet reached.
    std::deque<std::pair<WAVEHDR *, int64_t>> pending; // buffers and the byte count they end at
};

// A handle is a raw pointer into this list, and PROV_Wave checks it by search, so a closed or
// foreign handle finds nothing.
static std::vector<std::unique_ptr<HWAVEOUT__>> devices;

static HWAVEOUT__ *PROV_Wave(HWAVEOUT device) {
    for (const auto &d : devices)
        if (d.get() == device)
            return d.get();
    return NULL;
}

MMRESULT WINAPI waveOutOpen(HWAVEOUT *device, UINT, const WAVEFORMATEX *format, DWORD_PTR callback,
                            DWORD_PTR, DWORD) {
    if (!device || !format || format->wFormatTag != WAVE_FORMAT_PCM ||
        format->wBitsPerSample != 16 || format->nChannels < 1 || format->nChannels > 2)
        return MMSYSERR_INVALPARAM;
    intptr_t opened = PROV_Backend.audioOpen((int)format->nSamplesPerSec, format->nChannels);
    if (!opened)
        return MMSYSERR_NODRIVER;
    // The callback is taken as the window that hears MM_WOM_DONE; 0 means no message is posted.
    devices.push_back(std::make_unique<HWAVEOUT__>(HWAVEOUT__{opened, (HWND)callback, 0, 0, {}}));
    *device = devices.back().get();
    return MMSYSERR_NOERROR;
}

// Preparing a buffer marks it, as Windows does; writing an unprepared one is refused.
MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT device, WAVEHDR *header, UINT) {
    if (!PROV_Wave(device) || !header)
        return MMSYSERR_INVALHANDLE;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR *header, UINT) {
    if (!PROV_Wave(device) || !header)
        return MMSYSERR_INVALHANDLE;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutWrite(HWAVEOUT device, WAVEHDR *header, UINT) {
    HWAVEOUT__ *d = PROV_Wave(device);
    if (!d || !header || !(header->dwFlags & WHDR_PREPARED))
        return MMSYSERR_INVALHANDLE;
    if (!PROV_Backend.audioWrite(d->device, header->lpData, header->dwBufferLength))
        return MMSYSERR_ERROR;
    // A header written again reads as unplayed until it is handed back once more.
    header->dwFlags &= ~WHDR_DONE;
    d->given += header->dwBufferLength;
    // Two writes of 4096 and 2048 bytes are queued to end at 4096 and 6144; the second comes back
    // once taken plus dropped reaches 6144.
    d->pending.push_back({header, d->given});
    return MMSYSERR_NOERROR;
}

// Hands back every buffer played (every one, for all), as winmm does once one has played.
static void PROV_HandBack(HWAVEOUT__ *d, bool all) {
    // Adding dropped counts bytes that a reset threw away as passed, so buffers written after a
    // reset end where the stream will actually reach.
    int64_t played = PROV_Backend.audioTaken(d->device) + d->dropped;
    while (!d->pending.empty() && (all || d->pending.front().second <= played)) {
        WAVEHDR *header = d->pending.front().first;
        d->pending.pop_front();
        header->dwFlags |= WHDR_DONE;
        // PostMessageA drops the message when the window is no longer live; wParam is the device
        // and lParam the header.
        if (d->window)
            PostMessageA(d->window, MM_WOM_DONE, (WPARAM)d, (LPARAM)header);
    }
}

bool PROV_PumpWaves(void) {
    bool playing = false;
    for (const auto &d : devices) {
        PROV_HandBack(d.get(), false);
        // The result tells the caller whether any device still holds buffers.
        playing |= !d->pending.empty();
    }
    return playing;
}

MMRESULT WINAPI waveOutPause(HWAVEOUT device) {
    HWAVEOUT__ *d = PROV_Wave(device);
    return d ? (PROV_Backend.audioPause(d->device, true), MMSYSERR_NOERROR) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI waveOutRestart(HWAVEOUT device) {
    HWAVEOUT__ *d = PROV_Wave(device);
    return d ? (PROV_Backend.audioPause(d->device, false), MMSYSERR_NOERROR) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI waveOutReset(HWAVEOUT device) {
    HWAVEOUT__ *d = PROV_Wave(device);
    if (!d)
        return MMSYSERR_INVALHANDLE;
    PROV_Backend.audioReset(d->device);
    // Read after audioReset, so taken reflects the stream once the unplayed bytes are gone: with
    // 6144 given and 5000 taken, dropped becomes 1144, and taken plus dropped equals given again.
    d->dropped = d->given - PROV_Backend.audioTaken(d->device);
    PROV_HandBack(d, true);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT device) {
    HWAVEOUT__ *d = PROV_Wave(device);
    if (!d)
        return MMSYSERR_INVALHANDLE;
    // The caller must reset first so that every buffer has been handed back.
    if (!d->pending.empty())
        return WAVERR_STILLPLAYING;
    PROV_Backend.audioClose(d->device);
    for (auto at = devices.begin(); at != devices.end(); ++at)
        if (at->get() == d) {
            devices.erase(at);
            break;
        }
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetPosition(HWAVEOUT device, MMTIME *time, UINT) {
    HWAVEOUT__ *d = PROV_Wave(device);
    if (!d || !time)
        return MMSYSERR_INVALHANDLE;
    // The position is counted in frames, clamped at 0 and cut to 32 bits.
    int64_t heard = PROV_Backend.audioHeard(d->device);
    time->wType = TIME_SAMPLES;
    time->u.sample = (DWORD)(heard > 0 ? heard : 0);
    return MMSYSERR_NOERROR;
}

void PROV_CloseWaves(void) {
    // Each backend device is closed without handing back its pending buffers.
    for (const auto &d : devices)
        PROV_Backend.audioClose(d->device);
    devices.clear();
}
