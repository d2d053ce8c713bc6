// A stretch of a textured run, stepped in fixed point: what the scalar loop (triangle.cpp) and
// the vector one chosen at run time (stretch_avx2.cpp) both draw, pixel for pixel the same.
#pragma once

#include <stdint.h>

// u and v (16.16, wrapping with the texture's turns) and the light's channels (16.16), each with
// its step, and the depth with its own.
struct TriStretch {
    const uint8_t *texels;
    int32_t pitch;
    uint32_t umask, vmask, fu, fv, du, dv;
    int32_t light[3], dlight[3];
    float z0, dz; // the depth at pixel x0 of the run, and its step: each pixel's its own sum
    int32_t x0;
};

// Pixels [p, end) of a 32-bit frame's row, eight at a time, where the processor has AVX2;
// returns the first pixel it left (a tail of fewer than eight) with s stepped to it, or p itself
// where there is no such processor.
typedef int32_t (*TriStretch32)(TriStretch *s, uint32_t *row, float *zrow, int32_t p, int32_t end);

// The vector loop for a run lit or not, depth-tested or not; null where the processor lacks it.
TriStretch32 TRI_VectorStretch(bool lit, bool tested);
