// winmm's wave output over Web Audio: each buffer written becomes an AudioBuffer scheduled right
// after the one before; it is handed back (MM_WOM_DONE) once played, and the position heard is
// the context's clock since the first buffer, less the output latency the browser reports.
// Browsers start audio only after a click or a key: until then the page says "click to start".
#include "platform/common/wave.h"
#include "platform/web/web.h"

#include <emscripten.h>

#include <deque>

struct HWAVEOUT__ {
    HWND window;
    int rate;
    std::deque<WAVEHDR *> pending;
};

static HWAVEOUT__ *theDevice;

// The JavaScript below is kept from the C++ formatter.
// clang-format off
EM_JS(int, WEBP_AudioOpen, (int rate), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    var a = Module.fxAudio = {
        context : new Context({sampleRate : rate}),
        rate : rate,
        next : 0,
        start : -1,
        sources : []
    };
    var note = document.createElement('div');
    note.id = 'start';
    note.textContent = 'click to start';
    note.style.cssText = 'position:absolute;left:0;right:0;top:45%;text-align:center;' +
                         'color:#ddd;font:24px sans-serif;pointer-events:none';
    document.body.appendChild(note);
    var begin = function() { a.context.resume(); };
    a.context.onstatechange = function() {
        note.style.display = a.context.state == 'running' ? 'none' : "";
    };
    window.addEventListener('click', begin);
    window.addEventListener('keydown', begin);
    if (a.context.state == 'running')
        note.style.display = 'none';
    return 1;
});

EM_JS(void, WEBP_AudioWrite, (const int16_t *data, int frames), {
    var a = Module.fxAudio, c = a.context;
    var buffer = c.createBuffer(2, frames, a.rate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var samples = HEAP16.subarray(data >> 1, (data >> 1) + frames * 2);
    for (var i = 0; i < frames; i++) {
        left[i] = samples[2 * i] / 32768;
        right[i] = samples[2 * i + 1] / 32768;
    }
    var source = c.createBufferSource();
    source.buffer = buffer;
    source.connect(c.destination);
    if (a.start < 0 || a.next < c.currentTime) { // the first, or after a gap: from now
        if (a.start < 0)
            a.start = c.currentTime;
        a.next = Math.max(a.next, c.currentTime);
    }
    source.start(a.next);
    a.sources.push({source : source, end : a.next + frames / a.rate});
    a.next += frames / a.rate;
});

// How many of the oldest buffers have been played through.
EM_JS(int, WEBP_AudioPlayed, (void), {
    var a = Module.fxAudio, played = 0;
    while (a.sources.length && a.sources[0].end <= a.context.currentTime) {
        a.sources.shift();
        played++;
    }
    return played;
});

EM_JS(double, WEBP_AudioHeard, (void), {
    var a = Module.fxAudio, c = a.context;
    if (a.start < 0)
        return 0;
    var latency = (c.outputLatency || 0) + (c.baseLatency || 0);
    return Math.max(0, (c.currentTime - a.start - latency) * a.rate);
});

EM_JS(void, WEBP_AudioReset, (void), {
    var a = Module.fxAudio;
    a.sources.forEach(function(s) { s.source.stop(); });
    a.sources = [];
    a.start = -1;
    a.next = 0;
});

EM_JS(void, WEBP_AudioPause, (int paused), {
    var c = Module.fxAudio.context;
    paused ? c.suspend() : c.resume();
});

EM_JS(void, WEBP_AudioClose, (void), {
    Module.fxAudio.context.close();
    var note = document.getElementById('start');
    if (note)
        note.remove();
});
// clang-format on

static HWAVEOUT__ *WEBP_Wave(HWAVEOUT device) {
    return device && device == theDevice ? theDevice : NULL;
}

MMRESULT WINAPI waveOutOpen(HWAVEOUT *device, UINT, const WAVEFORMATEX *format, DWORD_PTR callback,
                            DWORD_PTR, DWORD) {
    if (!device || !format || format->nChannels != 2 || format->wBitsPerSample != 16)
        return MMSYSERR_INVALPARAM;
    if (theDevice || !WEBP_AudioOpen((int)format->nSamplesPerSec))
        return MMSYSERR_NODRIVER;
    theDevice = new HWAVEOUT__{(HWND)callback, (int)format->nSamplesPerSec, {}};
    *device = theDevice;
    return MMSYSERR_NOERROR;
}

bool WAVE_Known(HWAVEOUT device) { return WEBP_Wave(device) != NULL; }

MMRESULT WINAPI waveOutWrite(HWAVEOUT device, WAVEHDR *header, UINT) {
    HWAVEOUT__ *d = WEBP_Wave(device);
    if (!d || !header || !(header->dwFlags & WHDR_PREPARED))
        return MMSYSERR_INVALHANDLE;
    header->dwFlags &= ~WHDR_DONE;
    WEBP_AudioWrite((const int16_t *)header->lpData, (int)(header->dwBufferLength / 4));
    d->pending.push_back(header);
    return MMSYSERR_NOERROR;
}

static void WEBP_HandBack(HWAVEOUT__ *d, int count) {
    for (; count > 0 && !d->pending.empty(); count--) {
        WAVEHDR *header = d->pending.front();
        d->pending.pop_front();
        header->dwFlags |= WHDR_DONE;
        if (d->window)
            PostMessageA(d->window, MM_WOM_DONE, (WPARAM)d, (LPARAM)header);
    }
}

void WEBP_PumpWaves(void) {
    if (theDevice)
        WEBP_HandBack(theDevice, WEBP_AudioPlayed());
}

MMRESULT WINAPI waveOutPause(HWAVEOUT device) {
    return WEBP_Wave(device) ? (WEBP_AudioPause(1), MMSYSERR_NOERROR) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI waveOutRestart(HWAVEOUT device) {
    return WEBP_Wave(device) ? (WEBP_AudioPause(0), MMSYSERR_NOERROR) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI waveOutReset(HWAVEOUT device) {
    HWAVEOUT__ *d = WEBP_Wave(device);
    if (!d)
        return MMSYSERR_INVALHANDLE;
    WEBP_AudioReset();
    WEBP_HandBack(d, (int)d->pending.size());
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT device) {
    HWAVEOUT__ *d = WEBP_Wave(device);
    if (!d)
        return MMSYSERR_INVALHANDLE;
    if (!d->pending.empty())
        return WAVERR_STILLPLAYING;
    WEBP_AudioClose();
    delete d;
    theDevice = NULL;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetPosition(HWAVEOUT device, MMTIME *time, UINT) {
    if (!WEBP_Wave(device) || !time)
        return MMSYSERR_INVALHANDLE;
    time->wType = TIME_SAMPLES;
    time->u.sample = (DWORD)WEBP_AudioHeard();
    return MMSYSERR_NOERROR;
}
