// Frames of the kit's own, and the simplest things drawn into any frame.
#include "kit/kit.h"

#include <float.h>
#include <stdlib.h>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

int32_t FX_FrameNew(FX_Frame *frame, int32_t width, int32_t height, int32_t depth,
                    int32_t withDepth) {
    if (!frame)
        return 0;
    // The frame is zeroed first, so every failure return leaves an empty frame that FX_FrameFree
    // accepts.
    memset(frame, 0, sizeof *frame);
    if (width < 1 || height < 1 || width > VIS_MAX_SIDE || height > VIS_MAX_SIDE ||
        (depth != 8 && depth != 32)) {
        FAIL_Say("a frame of that size or depth cannot be made (sides 1..4096, depth 8 or 32)");
        return 0;
    }
    // Rows are packed with no padding: pitch is width times bytes per pixel, so 640 at depth 32
    // gives 2560. calloc starts the pixels at zero.
    FX_Frame made = {NULL, width, height, width * (depth / 8), depth, NULL};
    made.pixels = (uint8_t *)calloc((size_t)height, (size_t)made.pitch);
    // The depth buffer is added to the local copy. If that fails, the pixels are freed and *frame
    // stays zeroed; FX_FrameAddDepth has already reported the cause.
    if (made.pixels && withDepth && !FX_FrameAddDepth(&made)) {
        free(made.pixels);
        return 0;
    }
    if (!made.pixels) {
        FAIL_Say("no memory for a frame");
        return 0;
    }
    *frame = made;
    return 1;
}

void FX_FrameFree(FX_Frame *frame) {
    if (!frame)
        return;
    free(frame->pixels);
    free(frame->depthBuffer);
    // Zeroing after the free leaves null pointers, so a second FX_FrameFree on the same frame only
    // frees NULL.
    memset(frame, 0, sizeof *frame);
}

void FX_FrameFreeDepth(FX_Frame *frame) {
    if (!frame)
        return;
    free(frame->depthBuffer); // by the framework's own allocator, which made it
    frame->depthBuffer = NULL;
}

int32_t FX_FrameAddDepth(FX_Frame *frame) {
    if (!KIT_Drawable(frame)) {
        FAIL_Say("a depth buffer for no frame");
        return 0;
    }
    if (frame->depthBuffer)
        return 1;
    // Holds one float per pixel, set to the far value by DRAW_ClearDepth before it is returned.
    frame->depthBuffer = (float *)malloc((size_t)frame->width * frame->height * sizeof(float));
    if (!frame->depthBuffer) {
        FAIL_Say("no memory for a depth buffer");
        return 0;
    }
    DRAW_ClearDepth(frame);
    return 1;
}

void KIT_Fill32(uint32_t *p, size_t n, uint32_t value) {
    size_t i = 0;
    // Writes single values until p + i lies on a 16-byte boundary, which _mm_store_si128 requires.
    // The vector loop then stores four values at a time, and the last loop does the rest, or all
    // of it where no vector set is built in.
    for (; i < n && ((uintptr_t)(p + i) & 15); i++) // to a 16-byte boundary
        p[i] = value;
#if defined(__SSE2__)
    __m128i v = _mm_set1_epi32((int)value);
    for (; i + 4 <= n; i += 4)
        _mm_store_si128((__m128i *)(p + i), v);
#elif defined(__ARM_NEON)
    uint32x4_t v = vdupq_n_u32(value);
    for (; i + 4 <= n; i += 4)
        vst1q_u32(p + i, v);
#elif defined(__wasm_simd128__)
    v128_t v = wasm_i32x4_splat((int32_t)value);
    for (; i + 4 <= n; i += 4)
        wasm_v128_store(p + i, v);
#endif
    for (; i < n; i++)
        p[i] = value;
}

// Does no clipping, so the caller must keep 0 <= x0 <= x1 <= width and y inside the frame. At 8
// bits only the colour's low byte is written.
void KIT_Span(FX_Frame *frame, int32_t y, int32_t x0, int32_t x1, uint32_t color) {
    if (frame->depth == 8)
        memset(KIT_Row8(frame, y) + x0, (int)(color & 255), (size_t)(x1 - x0));
    else
        KIT_Fill32(KIT_Row32(frame, y) + x0, (size_t)(x1 - x0), color);
}

struct ClearJob {
    FX_Frame *frame;
    uint32_t color;
    bool depth; // the depth buffer's rows, to the farthest
};

static void DRAW_ClearRows(int32_t first, int32_t end, void *user) {
    ClearJob *job = (ClearJob *)user;
    // The far depth is FLT_MAX, passed as its bit pattern so that depth rows can use the same
    // 32-bit fill as pixels.
    float far = FLT_MAX;
    uint32_t farBits;
    memcpy(&farBits, &far, sizeof farBits);
    for (int32_t y = first; y < end; y++)
        if (job->depth)
            KIT_Fill32((uint32_t *)KIT_DepthRow(job->frame, y), (size_t)job->frame->width, farBits);
        else
            KIT_Span(job->frame, y, 0, job->frame->width, job->color);
}

// Every row, over the cores where the frame is large: a clear runs at the memory's speed.
static void DRAW_ClearAll(ClearJob *job) {
    // Uses the same KIT_PARALLEL_PIXELS threshold as the rotate passes. Each band clears only its
    // own rows.
    if ((int64_t)job->frame->width * job->frame->height >= KIT_PARALLEL_PIXELS)
        PAR_Rows(job->frame->height, DRAW_ClearRows, job);
    else
        DRAW_ClearRows(0, job->frame->height, job);
}

void DRAW_Clear(FX_Frame *frame, uint32_t color) {
    if (!KIT_Drawable(frame))
        return;
    ClearJob job = {frame, color, false};
    DRAW_ClearAll(&job);
}

void DRAW_ClearDepth(FX_Frame *frame) {
    if (!KIT_Drawable(frame) || !frame->depthBuffer)
        return;
    ClearJob job = {frame, 0, true};
    DRAW_ClearAll(&job);
}

// Coordinates outside the frame are ignored. At 8 bits only the colour's low byte is stored.
void DRAW_Pixel(FX_Frame *frame, int32_t x, int32_t y, uint32_t color) {
    if (!KIT_Drawable(frame) || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return;
    if (frame->depth == 8)
        KIT_Row8(frame, y)[x] = (uint8_t)color;
    else
        KIT_Row32(frame, y)[x] = color;
}

// A pixel outside the frame, or a frame that cannot be drawn, reads as 0, the same value as a
// black or index-0 pixel.
uint32_t DRAW_GetPixel(const FX_Frame *frame, int32_t x, int32_t y) {
    if (!KIT_Drawable(frame) || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return 0;
    return frame->depth == 8 ? KIT_Row8(frame, y)[x] : KIT_Row32(frame, y)[x];
}
