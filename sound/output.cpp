// The music through the system's wave output: a ring of buffers refilled as the device hands
// them back (MM_WOM_DONE to the main window, or at the next frame), and where it has played to.
#include "sound/music.h"


#include <stdio.h>
#include <string.h>

// Four buffers of 2048 frames: about 170 ms queued at 48 kHz, enough to ride over a slow frame.
#define SND_BUFFERS 4
#define SND_BUFFER_FRAMES 2048

int32_t SND_Silent;

static HWND Window; // told of each buffer played
static HWAVEOUT Device;
static WAVEHDR Headers[SND_BUFFERS];
static int16_t Buffers[SND_BUFFERS][SND_BUFFER_FRAMES * 2];
static int32_t Written[SND_BUFFERS]; // handed to the device and not yet given back
static int32_t Next;                 // the buffer that follows the last one written
static int64_t BaseFrame;            // the music's frame where the device began counting
static int64_t Lead;                 // how far the device's count runs ahead of the listener

// Wine's winmm counts a frame played once it is copied into its own device buffer, which it keeps
// 100 ms full, so its count runs ahead of what is heard by that and the sound server's latency:
// 68 to 102 ms over PulseAudio (scripts/measure/av-sync.sh, 22 runs). The middle of that is taken
// off there; Windows itself counts what its mixer has played.
#define SND_WINE_LEAD_MS 85

static int32_t SND_UnderWine(void) {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Said once a run: music without a device is not heard, and its time runs from the timer.
static void SND_NoDevice(MMRESULT result) {
    static int32_t said;
    if (!said)
        fprintf(stderr,
                "No audio device (waveOutOpen gave %u): the music is not heard, and "
                "the effect's time runs from the timer.\n",
                (unsigned)result);
    said = 1;
}

void SND_SetWindow(HWND window) { Window = window; }

void SND_Start(void) {
    BaseFrame = 0;
    Next = 0;
    if (SND_Silent)
        return;
    DWORD rate = (DWORD)SND_Music.rate;
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, rate, rate * 4, 4, 16, 0};
    MMRESULT result =
        waveOutOpen(&Device, WAVE_MAPPER, &format, (DWORD_PTR)Window, 0, CALLBACK_WINDOW);
    if (result != MMSYSERR_NOERROR) {
        Device = NULL;
        return SND_NoDevice(result);
    }
    Lead = SND_UnderWine() ? (int64_t)rate * SND_WINE_LEAD_MS / 1000 : 0;
    for (int32_t i = 0; i < SND_BUFFERS; i++) {
        memset(&Headers[i], 0, sizeof Headers[i]);
        Headers[i].lpData = (LPSTR)Buffers[i];
        Headers[i].dwBufferLength = sizeof Buffers[i];
        waveOutPrepareHeader(Device, &Headers[i], sizeof Headers[i]);
        Written[i] = 0;
    }
    SND_Feed();
}

void SND_Finish(void) {
    if (!Device)
        return;
    waveOutReset(Device);
    for (int32_t i = 0; i < SND_BUFFERS; i++)
        waveOutUnprepareHeader(Device, &Headers[i], sizeof Headers[i]);
    waveOutClose(Device);
    Device = NULL;
}

// With no device the decoder is kept at the clock, so that a module's order and row follow it.
static void SND_Follow(void) {
    int64_t due = (int64_t)(SND_Clock() * SND_Music.rate);
    int16_t scratch[1024 * 2];
    while (SND_MusicFrame + 1024 <= due)
        SND_Render(scratch, 1024);
}

void SND_Feed(void) {
    if (!SND_MusicOn || SND_Silent)
        return;
    if (!Device)
        return SND_Follow();
    for (int32_t n = 0; n < SND_BUFFERS; n++, Next = (Next + 1) % SND_BUFFERS) {
        WAVEHDR *h = &Headers[Next];
        if (Written[Next] && !(h->dwFlags & WHDR_DONE))
            return; // still queued: the ring is full from here
        SND_Render(Buffers[Next], SND_BUFFER_FRAMES);
        h->dwFlags &= ~WHDR_DONE;
        Written[Next] = waveOutWrite(Device, h, sizeof *h) == MMSYSERR_NOERROR;
    }
}

int64_t SND_Heard(void) {
    if (!Device)
        return -1;
    MMTIME time;
    memset(&time, 0, sizeof time);
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(Device, &time, sizeof time) != MMSYSERR_NOERROR)
        return -1;
    // A device may answer in bytes instead: four to a stereo 16-bit frame.
    int64_t played = time.wType == TIME_SAMPLES ? time.u.sample : time.u.cb / 4;
    return BaseFrame + (played > Lead ? played - Lead : 0);
}

// A device reset hands every buffer back and counts from 0 again, from the frame moved to.
void SND_Restart(int64_t frame) {
    BaseFrame = frame;
    if (!Device)
        return;
    waveOutReset(Device);
    for (int32_t i = 0; i < SND_BUFFERS; i++)
        Written[i] = 0;
    Next = 0;
    SND_Feed();
}

void SND_Hold(int32_t paused) {
    if (Device)
        paused ? waveOutPause(Device) : waveOutRestart(Device);
}
