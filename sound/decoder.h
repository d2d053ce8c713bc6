// What the music player asks of a decoder: stereo 16-bit frames, a place to seek to, and for
// modules where the player is.
#pragma once

#include <stdint.h>

struct SndDecoder {
    void *state;
    int32_t rate; // frames a second
    // Writes up to count stereo frames into out; returns how many (0 at the end).
    int32_t (*read)(void *state, int16_t *out, int32_t count);
    // Goes to that frame from the start; 1, or 0 where it cannot.
    int32_t (*seek)(void *state, int64_t frame);
    // The order and row of a module, 1; 0 for other music.
    int32_t (*where)(void *state, int32_t *order, int32_t *row);
    void (*close)(void *state);
    // The whole length in frames; 0 where it is not known.
    int64_t (*frames)(void *state);
};

// Each opens the bytes as its format into decoder: null, or the reason it cannot. The bytes stay
// valid until the decoder is closed.
typedef const char *(*SndOpener)(const uint8_t *bytes, int32_t size, SndDecoder *decoder);
const char *SND_OpenVorbis(const uint8_t *bytes, int32_t size, SndDecoder *decoder);
const char *SND_OpenModule(const uint8_t *bytes, int32_t size, SndDecoder *decoder);

// The decoders the music player may use, put there by SND_UseVorbis and SND_UseModule; null
// until then, so that a program carries only the decoders its data needs.
extern SndOpener SND_VorbisOpener;
extern SndOpener SND_ModuleOpener;
