// The provider's sound over Web Audio: each buffer written becomes an AudioBuffer scheduled right
// after the one before; it counts as taken once played, and the position heard is the context's
// clock since the first buffer, less the output latency the browser reports. One stereo stream.
// Browsers start audio only after a click or a key: until then the page says "click to start".
#include "platform/web/web.h"

#include <emscripten.h>

static bool opened;

// The JavaScript below is kept from the C++ formatter.
// clang-format off
EM_JS(int, WEBP_JsOpen, (int rate), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    var a = Module.fxAudio = {
        context : new Context({sampleRate : rate}),
        rate : rate,
        next : 0,
        start : -1,
        played : 0,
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

EM_JS(void, WEBP_JsWrite, (const int16_t *data, int frames), {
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
    a.sources.push({source : source, end : a.next + frames / a.rate, frames : frames});
    a.next += frames / a.rate;
});

// The frames played through since opening, the buffers played forgotten.
EM_JS(double, WEBP_JsPlayed, (void), {
    var a = Module.fxAudio;
    while (a.sources.length && a.sources[0].end <= a.context.currentTime)
        a.played += a.sources.shift().frames;
    return a.played;
});

EM_JS(double, WEBP_JsHeard, (void), {
    var a = Module.fxAudio, c = a.context;
    if (a.start < 0)
        return 0;
    var latency = (c.outputLatency || 0) + (c.baseLatency || 0);
    return Math.max(0, (c.currentTime - a.start - latency) * a.rate);
});

EM_JS(void, WEBP_JsReset, (void), {
    var a = Module.fxAudio;
    a.sources.forEach(function(s) { s.source.stop(); });
    a.sources = [];
    a.start = -1;
    a.next = 0;
});

EM_JS(void, WEBP_JsPause, (int paused), {
    var c = Module.fxAudio.context;
    paused ? c.suspend() : c.resume();
});

EM_JS(void, WEBP_JsClose, (void), {
    Module.fxAudio.context.close();
    var note = document.getElementById('start');
    if (note)
        note.remove();
});
// clang-format on

intptr_t WEBP_AudioOpen(int rate, int channels) {
    if (opened || channels != 2 || !WEBP_JsOpen(rate))
        return 0;
    opened = true;
    return 1;
}

bool WEBP_AudioWrite(intptr_t, const void *bytes, uint32_t size) {
    WEBP_JsWrite((const int16_t *)bytes, (int)(size / 4));
    return true;
}

int64_t WEBP_AudioTaken(intptr_t) { return (int64_t)WEBP_JsPlayed() * 4; }
int64_t WEBP_AudioHeard(intptr_t) { return (int64_t)WEBP_JsHeard(); }
void WEBP_AudioPause(intptr_t, bool paused) { WEBP_JsPause(paused ? 1 : 0); }
void WEBP_AudioReset(intptr_t) { WEBP_JsReset(); }

void WEBP_AudioClose(intptr_t) {
    WEBP_JsClose();
    opened = false;
}
