// Ogg Vorbis through stb_vorbis (Debian's libstb-dev), one voice or two, as stereo frames.
#include "sound/decoder.h"
#include "sound/sound.h"

#include <stdlib.h>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
// The decoder is one file, its implementation compiled here; its own warnings are its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

// Asks stb_vorbis for two interleaved channels, so the buffer holds count * 2 shorts. The return
// is in frames, and is fewer than count at the stream's end.
static int32_t SND_VorbisRead(void *state, int16_t *out, int32_t count) {
    return stb_vorbis_get_samples_short_interleaved((stb_vorbis *)state, 2, out, count * 2);
}

// The frame is cast to unsigned for stb_vorbis_seek. Its nonzero success becomes 1, its failure 0.
static int32_t SND_VorbisSeek(void *state, int64_t frame) {
    return stb_vorbis_seek((stb_vorbis *)state, (unsigned)frame) != 0;
}

// Returns 0 and writes neither out value.
static int32_t SND_VorbisWhere(void *, int32_t *, int32_t *) { return 0; }

// The length in frames per channel; stb_vorbis gives 0 where it cannot find it.
static int64_t SND_VorbisFrames(void *state) {
    return stb_vorbis_stream_length_in_samples((stb_vorbis *)state);
}

static void SND_VorbisClose(void *state) { stb_vorbis_close((stb_vorbis *)state); }

// After this call, the opener set here is the one used to open a Vorbis stream.
void SND_UseVorbis(void) { SND_VorbisOpener = SND_OpenVorbis; }

const char *SND_OpenVorbis(const uint8_t *bytes, int32_t size, SndDecoder *decoder) {
    int error = 0;
    // The stream is read from bytes where they lie, so they must stay valid until the decoder is
    // closed.
    stb_vorbis *v = stb_vorbis_open_memory(bytes, size, &error, NULL);
    if (!v)
        return "a broken Ogg Vorbis stream";
    stb_vorbis_info info = stb_vorbis_get_info(v);
    // A 44100 Hz stereo stream passes this check. A stream with no voices, or with a rate outside
    // 8000 to 192000, is closed here before its message is returned, and *decoder is not written.
    if (info.channels < 1 || info.sample_rate < 8000 || info.sample_rate > 192000) {
        stb_vorbis_close(v);
        return "an Ogg Vorbis stream of a rate or with voices that cannot be played";
    }
    *decoder = SndDecoder{v,
                          (int32_t)info.sample_rate,
                          SND_VorbisRead,
                          SND_VorbisSeek,
                          SND_VorbisWhere,
                          SND_VorbisClose,
                          SND_VorbisFrames};
    // NULL means *decoder is filled; any other return is the reason the stream cannot be played.
    return NULL;
}
