// winmm's wave output over SDL's audio: buffers queued to an SDL device, handed back (MM_WOM_DONE
// to the window) once SDL has taken them, and the position the listener hears.
#include "platform/common/wave.h"
#include "platform/sdl/sdl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <deque>
#include <string>
#include <memory>
#include <vector>

struct HWAVEOUT__ {
    SDL_AudioDeviceID id;
    HWND window;
    int64_t bytesPerFrame;
    int64_t deviceFrames; // what SDL holds beyond its queue: one buffer of the device's
    int64_t given;        // bytes queued since opening
    int64_t countedFrom;  // bytes given when the position was last 0 (opening or a reset)
    std::deque<std::pair<WAVEHDR *, int64_t>> pending; // buffers and the byte count they end at
};

static std::vector<std::unique_ptr<HWAVEOUT__>> devices;

// SDL's drivers in their order. Where the kernel lists no sound card, only the sound servers
// (which may play to a sink of their own) are tried: ALSA, and sndio and OSS over it, would fill
// standard error with complaints before failing, and the drivers that play nowhere (a file,
// nothing) would hide that there is no device. A driver the user names (SDL_AUDIODRIVER) is theirs.
static bool SDLP_AudioUp(void) {
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    FILE *cards = fopen("/proc/asound/cards", "r");
    char line[128] = "";
    bool none = !cards || !fgets(line, sizeof line, cards) || strstr(line, "no soundcards");
    if (cards)
        fclose(cards);
    if (none && !getenv("SDL_AUDIODRIVER")) {
        std::string drivers;
        for (int i = 0; i < SDL_GetNumAudioDrivers(); i++) {
            std::string name = SDL_GetAudioDriver(i);
            if (name == "pulseaudio" || name == "pipewire" || name == "jack")
                drivers += (drivers.empty() ? "" : ",") + name;
        }
        if (drivers.empty())
            return false;
        setenv("SDL_AUDIODRIVER", drivers.c_str(), 0);
    }
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

static HWAVEOUT__ *SDLP_Wave(HWAVEOUT device) {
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
    if (!SDLP_AudioUp())
        return MMSYSERR_NODRIVER;
    SDL_AudioSpec want = {}, have = {};
    want.freq = (int)format->nSamplesPerSec;
    want.format = AUDIO_S16LSB;
    want.channels = (Uint8)format->nChannels;
    want.samples = 1024;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
    if (!id)
        return MMSYSERR_NODRIVER;
    devices.push_back(std::make_unique<HWAVEOUT__>());
    HWAVEOUT__ *d = devices.back().get();
    *d = HWAVEOUT__{id, (HWND)callback, format->nChannels * 2, have.samples, 0, 0, {}};
    SDL_PauseAudioDevice(id, 0);
    *device = d;
    return MMSYSERR_NOERROR;
}

bool WAVE_Known(HWAVEOUT device) { return SDLP_Wave(device) != NULL; }

MMRESULT WINAPI waveOutWrite(HWAVEOUT device, WAVEHDR *header, UINT) {
    HWAVEOUT__ *d = SDLP_Wave(device);
    if (!d || !header || !(header->dwFlags & WHDR_PREPARED))
        return MMSYSERR_INVALHANDLE;
    if (SDL_QueueAudio(d->id, header->lpData, header->dwBufferLength) != 0)
        return MMSYSERR_ERROR;
    header->dwFlags &= ~WHDR_DONE;
    d->given += header->dwBufferLength;
    d->pending.push_back({header, d->given});
    return MMSYSERR_NOERROR;
}

// Hands back every buffer SDL has taken from its queue, as winmm does when one has played.
static void SDLP_HandBack(HWAVEOUT__ *d, bool all) {
    int64_t taken = d->given - (int64_t)SDL_GetQueuedAudioSize(d->id);
    while (!d->pending.empty() && (all || d->pending.front().second <= taken)) {
        WAVEHDR *header = d->pending.front().first;
        d->pending.pop_front();
        header->dwFlags |= WHDR_DONE;
        if (d->window)
            PostMessageA(d->window, MM_WOM_DONE, (WPARAM)d, (LPARAM)header);
    }
}

bool SDLP_PumpWaves(void) {
    bool playing = false;
    for (const auto &d : devices) {
        SDLP_HandBack(d.get(), false);
        playing |= !d->pending.empty();
    }
    return playing;
}

MMRESULT WINAPI waveOutPause(HWAVEOUT device) {
    HWAVEOUT__ *d = SDLP_Wave(device);
    return d ? (SDL_PauseAudioDevice(d->id, 1), MMSYSERR_NOERROR) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI waveOutRestart(HWAVEOUT device) {
    HWAVEOUT__ *d = SDLP_Wave(device);
    return d ? (SDL_PauseAudioDevice(d->id, 0), MMSYSERR_NOERROR) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI waveOutReset(HWAVEOUT device) {
    HWAVEOUT__ *d = SDLP_Wave(device);
    if (!d)
        return MMSYSERR_INVALHANDLE;
    SDL_ClearQueuedAudio(d->id);
    SDLP_HandBack(d, true);
    d->countedFrom = d->given;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT device) {
    HWAVEOUT__ *d = SDLP_Wave(device);
    if (!d)
        return MMSYSERR_INVALHANDLE;
    if (!d->pending.empty())
        return WAVERR_STILLPLAYING;
    SDL_CloseAudioDevice(d->id);
    for (auto at = devices.begin(); at != devices.end(); ++at)
        if (at->get() == d) {
            devices.erase(at);
            break;
        }
    return MMSYSERR_NOERROR;
}

// What has left SDL's queue, less the device's own buffer still ahead of the listener.
MMRESULT WINAPI waveOutGetPosition(HWAVEOUT device, MMTIME *time, UINT) {
    HWAVEOUT__ *d = SDLP_Wave(device);
    if (!d || !time)
        return MMSYSERR_INVALHANDLE;
    int64_t taken = d->given - (int64_t)SDL_GetQueuedAudioSize(d->id) - d->countedFrom;
    int64_t heard = taken / d->bytesPerFrame - d->deviceFrames;
    time->wType = TIME_SAMPLES;
    time->u.sample = (DWORD)(heard > 0 ? heard : 0);
    return MMSYSERR_NOERROR;
}

void SDLP_CloseWaves(void) {
    for (const auto &d : devices)
        SDL_CloseAudioDevice(d->id);
    devices.clear();
}
