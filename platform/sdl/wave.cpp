// The provider's sound over SDL's audio: what is written queued to an SDL device, counted taken
// once SDL has taken it from its queue, and the position the listener hears.
#include "platform/sdl/sdl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {
struct Device {
    SDL_AudioDeviceID id;
    int64_t bytesPerFrame;
    int64_t deviceFrames; // what SDL holds beyond its queue: one buffer of the device's
    int64_t given;        // bytes queued since opening
    int64_t countedFrom;  // bytes given when the position was last 0 (opening or a reset)
};
} // namespace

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

static Device *SDLP_Device(intptr_t device) { return (Device *)device; }

intptr_t SDLP_AudioOpen(int rate, int channels) {
    if (!SDLP_AudioUp())
        return 0;
    SDL_AudioSpec want = {}, have = {};
    want.freq = rate;
    want.format = AUDIO_S16LSB;
    want.channels = (Uint8)channels;
    want.samples = 1024;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
    if (!id)
        return 0;
    SDL_PauseAudioDevice(id, 0);
    return (intptr_t) new Device{id, channels * 2, have.samples, 0, 0};
}

bool SDLP_AudioWrite(intptr_t device, const void *bytes, uint32_t size) {
    Device *d = SDLP_Device(device);
    if (SDL_QueueAudio(d->id, bytes, size) != 0)
        return false;
    d->given += size;
    return true;
}

int64_t SDLP_AudioTaken(intptr_t device) {
    Device *d = SDLP_Device(device);
    return d->given - (int64_t)SDL_GetQueuedAudioSize(d->id);
}

// What has left SDL's queue since the last reset, less the device's own buffer still ahead of
// the listener.
int64_t SDLP_AudioHeard(intptr_t device) {
    Device *d = SDLP_Device(device);
    return (SDLP_AudioTaken(device) - d->countedFrom) / d->bytesPerFrame - d->deviceFrames;
}

void SDLP_AudioPause(intptr_t device, bool paused) {
    SDL_PauseAudioDevice(SDLP_Device(device)->id, paused ? 1 : 0);
}

void SDLP_AudioReset(intptr_t device) {
    Device *d = SDLP_Device(device);
    SDL_ClearQueuedAudio(d->id);
    d->countedFrom = d->given;
}

void SDLP_AudioClose(intptr_t device) {
    SDL_CloseAudioDevice(SDLP_Device(device)->id);
    delete SDLP_Device(device);
}
