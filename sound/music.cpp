// The music playing now: its decoder, chosen by the file's first bytes, and what is read from it.
#include "sound/music.h"

#include "fail/fail.h"
#include "data/data.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

SndDecoder SND_Music;
int32_t SND_MusicOn;
int64_t SND_MusicFrame; // frames read from the decoder since the start

static char MusicName[256]; // the name it was played by
// The file's bytes, the music's own: a decoder reads them as it plays, and a host that swaps
// effects unloads the table they came from while kept music goes on.
static uint8_t *MusicBytes;
static int32_t PastEnd; // moved past the music's end, where a decoder cannot seek: silence
static int32_t Keeping;     // a host is swapping effects: the music goes on
static int32_t AskedAgain;  // SND_Play asked for the music playing while keeping
static const char *Guest;   // a demo's part, whose calls leave the demo's music alone

// Where a module's player stood at frames the decoder passed, the newest last: the decoder runs
// ahead of the ear by the buffers queued, so the order and row heard are looked up here. 128
// places a 256 frames apart hold 0.68 s at 48 kHz, more than the queue.
struct SndPlace {
    int64_t frame;
    int32_t order, row;
};
static const int32_t PlaceStep = 256;
static SndPlace Places[128];
static int32_t PlaceCount, PlaceNext;

static void SND_NotePlace(int64_t frame) {
    SndPlace p = {frame, 0, 0};
    if (!SND_Music.where(SND_Music.state, &p.order, &p.row))
        return;
    Places[PlaceNext] = p;
    PlaceNext = (PlaceNext + 1) % 128;
    PlaceCount += PlaceCount < 128;
}

// The place heard at frame: the newest noted at or before it (the oldest where all are after).
static bool SND_PlaceHeard(int64_t frame, SndPlace *place) {
    if (!PlaceCount)
        return false;
    int32_t oldest = (PlaceNext - PlaceCount + 128) % 128;
    *place = Places[oldest];
    for (int32_t i = 0; i < PlaceCount; i++) {
        const SndPlace &p = Places[(oldest + i) % 128];
        if (p.frame > frame)
            break;
        *place = p;
    }
    return true;
}

static void SND_FreeBytes(void) {
    free(MusicBytes);
    MusicBytes = NULL;
}

SndOpener SND_VorbisOpener;
SndOpener SND_ModuleOpener;

// Modules are told by their content, which libopenmpt judges; Vorbis by its Ogg pages.
static const char *SND_Open(const uint8_t *bytes, int32_t size, SndDecoder *decoder) {
    if (size == 0)
        return "an empty file";
    // An Ogg stream's first packet names its codec, right after the first page's header.
    if (size >= 36 && !memcmp(bytes, "OggS", 4) && !memcmp(bytes + 28, "OpusHead", 8))
        return "Ogg Opus is not supported: use Ogg Vorbis";
    if (size >= 4 && !memcmp(bytes, "OggS", 4))
        return SND_VorbisOpener ? SND_VorbisOpener(bytes, size, decoder)
                                : "Ogg Vorbis, and this program was built without its decoder "
                                  "(no Ogg file is in its DATA)";
    return SND_ModuleOpener ? SND_ModuleOpener(bytes, size, decoder)
                            : "not Ogg Vorbis, and this program was built without the module "
                              "player (no file named .mod, .s3m, .xm or .it... is in its DATA)";
}

// Kept music gives way only to music that opens: a new effect whose tune cannot be played leaves
// the one heard playing, for the effect that goes on in its place.
void SND_SetGuest(const char *part) { Guest = part; }

// A part's music would cut the demo's.
static int32_t SND_GuestCall(const char *call) {
    FAIL_LeftToDemo(Guest, call, "the demo's music plays on");
    return 1;
}

int32_t SND_Play(const char *name) {
    if (Guest)
        return SND_GuestCall("SND_Play");
    if (Keeping && SND_MusicOn && name && !strcmp(name, MusicName)) {
        AskedAgain = 1;
        return 1;
    }
    if (!Keeping)
        SND_Stop();
    int32_t size = 0;
    const uint8_t *bytes = DATA_Get(name, &size);
    if (!bytes)
        return FAIL_About("music", name, DATA_MISSING);
    uint8_t *own = (uint8_t *)malloc(size > 0 ? (size_t)size : 1);
    if (!own)
        return FAIL_About("music", name, "not enough memory for its bytes");
    memcpy(own, bytes, (size_t)size);
    SndDecoder decoder;
    const char *why = SND_Open(own, size, &decoder);
    if (why) {
        free(own);
        return FAIL_About("music", name, why);
    }
    Keeping = 0; // other music: the kept one gives way
    SND_Stop();
    MusicBytes = own;
    SND_Music = decoder;
    SND_MusicOn = 1;
    PastEnd = 0;
    PlaceCount = 0;
    snprintf(MusicName, sizeof MusicName, "%s", name);
    SND_MusicFrame = 0;
    SND_ClockStart();
    SND_Start();
    return 1;
}

void SND_Stop(void) {
    if (Guest) {
        SND_GuestCall("SND_Stop");
        return;
    }
    if (!SND_MusicOn || Keeping)
        return;
    SND_Finish();
    SND_Music.close(SND_Music.state);
    SND_FreeBytes();
    SND_MusicOn = 0;
}

int32_t SND_Playing(void) { return SND_MusicOn; }

void SND_Keep(int32_t keeping) {
    int32_t wanted = AskedAgain;
    Keeping = keeping;
    AskedAgain = 0;
    if (!keeping && !wanted)
        SND_Stop();
}

void SND_End(void) {
    AskedAgain = 0; // nothing asks for it any more
    SND_Keep(0);
}

double SND_Length(void) {
    int64_t frames = SND_MusicOn && SND_Music.frames ? SND_Music.frames(SND_Music.state) : 0;
    return frames > 0 ? (double)frames / SND_Music.rate : 0;
}

int32_t SND_Rate(void) { return SND_MusicOn ? SND_Music.rate : 0; }

int32_t SND_Position(int32_t *order, int32_t *row) {
    int32_t o = 0, r = 0, known = SND_MusicOn && SND_Music.where(SND_Music.state, &o, &r);
    SndPlace heard;
    int64_t at = known ? SND_Heard() : -1; // -1 with no device: the decoder is kept at the clock
    if (at >= 0 && SND_PlaceHeard(at, &heard))
        o = heard.order, r = heard.row;
    if (order)
        *order = known ? o : 0;
    if (row)
        *row = known ? r : 0;
    return known;
}

int32_t SND_Render(int16_t *out, int32_t count) {
    int32_t done = 0;
    while (SND_MusicOn && !PastEnd && done < count) {
        int32_t step = count - done < PlaceStep ? count - done : PlaceStep;
        SND_NotePlace(SND_MusicFrame + done);
        int32_t got = SND_Music.read(SND_Music.state, out + done * 2, step);
        if (got <= 0)
            break; // the end: silence after it
        done += got;
    }
    memset(out + done * 2, 0, (size_t)(count - done) * 4);
    SND_MusicFrame += count;
    return count;
}

// A place past the end is taken too, as the end's silence: an editor's row there, or a seek by
// the arrows, moves the clock though there is nothing more to hear.
int32_t SND_MoveTo(int64_t frame) {
    if (!SND_MusicOn || frame < 0)
        return 0;
    PastEnd = !SND_Music.seek(SND_Music.state, frame);
    SND_MusicFrame = frame;
    PlaceCount = 0;
    return 1;
}
