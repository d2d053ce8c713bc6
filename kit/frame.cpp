// Frames of the kit's own, and the simplest things drawn into any frame.
#include "kit/kit.h"

#include <float.h>
#include <stdlib.h>
#include <string.h>

int32_t FX_FrameNew(FX_Frame *frame, int32_t width, int32_t height, int32_t depth,
                    int32_t withDepth) {
    if (!frame)
        return 0;
    memset(frame, 0, sizeof *frame);
    if (width < 1 || height < 1 || width > VIS_MAX_SIDE || height > VIS_MAX_SIDE ||
        (depth != 8 && depth != 32)) {
        FAIL_Say("a frame of that size or depth cannot be made (sides 1..4096, depth 8 or 32)");
        return 0;
    }
    FX_Frame made = {NULL, width, height, width * (depth / 8), depth, NULL};
    made.pixels = (uint8_t *)calloc((size_t)height, (size_t)made.pitch);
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
    frame->depthBuffer = (float *)malloc((size_t)frame->width * frame->height * sizeof(float));
    if (!frame->depthBuffer) {
        FAIL_Say("no memory for a depth buffer");
        return 0;
    }
    DRAW_ClearDepth(frame);
    return 1;
}

void KIT_Span(FX_Frame *frame, int32_t y, int32_t x0, int32_t x1, uint32_t color) {
    if (frame->depth == 8) {
        memset(KIT_Row8(frame, y) + x0, (int)(color & 255), (size_t)(x1 - x0));
        return;
    }
    uint32_t *row = KIT_Row32(frame, y);
    for (int32_t x = x0; x < x1; x++)
        row[x] = color;
}

struct ClearJob {
    FX_Frame *frame;
    uint32_t color;
};

static void DRAW_ClearRows(int32_t first, int32_t end, void *user) {
    ClearJob *job = (ClearJob *)user;
    for (int32_t y = first; y < end; y++)
        KIT_Span(job->frame, y, 0, job->frame->width, job->color);
}

void DRAW_Clear(FX_Frame *frame, uint32_t color) {
    if (!KIT_Drawable(frame))
        return;
    ClearJob job = {frame, color};
    if ((int64_t)frame->width * frame->height >= KIT_PARALLEL_PIXELS)
        PAR_Rows(frame->height, DRAW_ClearRows, &job);
    else
        DRAW_ClearRows(0, frame->height, &job);
}

void DRAW_ClearDepth(FX_Frame *frame) {
    if (!KIT_Drawable(frame) || !frame->depthBuffer)
        return;
    size_t n = (size_t)frame->width * frame->height;
    for (size_t i = 0; i < n; i++)
        frame->depthBuffer[i] = FLT_MAX;
}

void DRAW_Pixel(FX_Frame *frame, int32_t x, int32_t y, uint32_t color) {
    if (!KIT_Drawable(frame) || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return;
    if (frame->depth == 8)
        KIT_Row8(frame, y)[x] = (uint8_t)color;
    else
        KIT_Row32(frame, y)[x] = color;
}

uint32_t DRAW_GetPixel(const FX_Frame *frame, int32_t x, int32_t y) {
    if (!KIT_Drawable(frame) || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return 0;
    return frame->depth == 8 ? KIT_Row8(frame, y)[x] : KIT_Row32(frame, y)[x];
}
