// What the kit's drawing calls share: the frame's checks and rows, and the bounds on coordinates.
#pragma once

#include "fxframe.h"

#include <math.h>
#include <stdint.h>

// A frame the kit draws into: pixels, a size and a pitch that hold a row, 8 or 32 bits.
static inline bool KIT_Drawable(const FX_Frame *frame) {
    return frame && frame->pixels && frame->width > 0 && frame->height > 0 &&
           (frame->depth == 8 || frame->depth == 32) &&
           frame->pitch >= (int64_t)frame->width * (frame->depth / 8); // no 32-bit overflow
}

// Coordinates further out than this are refused: their products stay exact in 64 bits.
#define KIT_FAR 1048576.0f

static inline bool KIT_Near(float v) { return v == v && v > -KIT_FAR && v < KIT_FAR; }

static inline uint8_t *KIT_Row8(const FX_Frame *frame, int32_t y) {
    return frame->pixels + (intptr_t)y * frame->pitch;
}

static inline uint32_t *KIT_Row32(const FX_Frame *frame, int32_t y) {
    return (uint32_t *)(frame->pixels + (intptr_t)y * frame->pitch);
}

static inline float *KIT_DepthRow(const FX_Frame *frame, int32_t y) {
    return frame->depthBuffer + (intptr_t)y * frame->width;
}

// A horizontal run of one colour, clipped by the caller.
void KIT_Span(FX_Frame *frame, int32_t y, int32_t x0, int32_t x1, uint32_t color);

// n copies of value from p on: 16 bytes a store where the processor has vectors.
void KIT_Fill32(uint32_t *p, size_t n, uint32_t value);

// How textured triangles are drawn, for the tests that hold one way to the other: every pixel's
// texel and light from the planes exactly, or stepped in fixed point (the start: eight pixels a
// step where the processor has AVX2), or stepped by the scalar loop alone.
enum { KIT_PATH_EXACT, KIT_PATH_STEPPED, KIT_PATH_SCALAR };
void KIT_SetPath(int path);

// Frames at least this many pixels are split over the cores by the kit's own fills.
#define KIT_PARALLEL_PIXELS (256 * 256)
