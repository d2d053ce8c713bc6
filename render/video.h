// Video files through FFmpeg's libraries: H.264 in MP4, lossless FFV1 in Matroska, VP9 in WebM
// (what browsers play besides MP4), looping GIF.
#pragma once

#include <stdint.h>

#include <string>

enum VID_Kind { VID_MP4, VID_MKV, VID_GIF, VID_WEBM };

struct VID_Out;

// Opens path for width x height frames shown for `tick` of a second each (frame n at n * tick
// seconds: 1/fps, or for GIF a whole number of hundredths), with a stereo sound track at
// audioRate frames a second where that is not 0 (AAC in MP4, FLAC in Matroska, Vorbis in WebM);
// H.264 at the constant rate factor quality (1..51; 0 for the default), VP9 at quality + 10 on
// its 0..63 scale (30 by default). Null, with the reason, on failure.
VID_Out *VID_Open(const std::string &path, VID_Kind kind, int width, int height, int ticksNum,
                  int ticksDen, int audioRate, int quality, std::string *why);

// Adds count stereo 16-bit frames to the sound track, after those before. False, with the
// reason, on failure.
bool VID_WriteAudio(VID_Out *out, const int16_t *stereo, int count, std::string *why);

// Encodes one frame: RGB rows without gaps; or, for GIF, palette indices and 256 entries
// 0x00RRGGBB. False, with the reason, on failure.
bool VID_WriteRgb(VID_Out *out, const uint8_t *rgb, std::string *why);
bool VID_WriteIndexed(VID_Out *out, const uint8_t *indices, const uint32_t *palette,
                      std::string *why);

// Drains the encoder, writes the file's trailer and closes it. False, with the reason, on failure.
bool VID_Close(VID_Out *out, std::string *why);

// Closes without finishing the file (the caller removes it).
void VID_Abort(VID_Out *out);
