// The recorder: an effect to a video file or numbered pictures, frame n being the effect at
// exactly n / fps seconds however long each takes to draw.
#pragma once

#include <stdint.h>

#include <string>

struct REC_Options {
    std::string path;
    double seconds = 0; // 0: the program's own length where it has one (a demo's music), else 10
    int32_t fps = 60; // frames a second: fps / fpsDen (30000 / 1001 for NTSC's 29.97)
    int32_t fpsDen = 1;
    bool audio = true; // the effect's music in the file, where the format has sound (MP4, MKV)
    int32_t scale = 0; // 0: the default for the format
    int32_t width = 0, height = 0; // a picture of this size, the frame fitted in it; 0: scaled
    int32_t quality = 0; // H.264's constant rate factor, 1 (best) to 51; 0: the default
    bool readout = false;
};

// The options, as the usage and the refusals name them.
#define REC_OPTIONS                                                                                \
    "--seconds S, --fps 1..1000 or N/D, --scale 1..16, --size WxH, --quality 1..51, "              \
    "--fps-readout, --no-audio"

// Reads the recorder's options after --record PATH. Returns "" or what is wrong with them.
std::string REC_ReadOptions(int argc, char **argv, REC_Options *options);

// Records; the framework must not be started yet. Returns the exit status: 0, 1 when the effect
// fails its start-up or throws, 2 for bad options or a file that cannot be written.
int REC_Record(const REC_Options &options);

// Writes 256 or fewer colours exactly as indices into a palette; more are reduced to the 256
// most frequent of a 15-bit grid, each pixel taking its nearest.
void REC_Quantize(const uint8_t *rgb, size_t pixels, uint8_t *indices, uint32_t *palette);
