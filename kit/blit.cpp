// Blits: a source frame put over the frame as it is, turned and scaled, or fed back.
#include "kit/kit.h"

// Adds two 0xRRGGBB pixels channel by channel and caps each sum at 255, so 0x80F000 plus 0x902020
// gives 0xFFFF20. The top byte of the result is always zero.
static inline uint32_t BLIT_Add32(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t sum = (a >> shift & 255) + (b >> shift & 255);
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

// Blends by the source's top byte: alpha 255 gives the source and 0 keeps the destination. The
// +127 rounds the division by 255 to the nearest value, so alpha 128 with s 255 and d 0 gives
// (32640+127)/255 = 128. The result's top byte is zero.
static inline uint32_t BLIT_Alpha32(uint32_t dst, uint32_t src) {
    uint32_t alpha = src >> 24, out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = src >> shift & 255, d = dst >> shift & 255;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// One source pixel over one frame pixel, by mode.
static inline void BLIT_Put(FX_Frame *frame, int32_t x, int32_t y, uint32_t src, int32_t mode,
                            uint32_t key) {
    // At 8 bits an add saturates at 255, and a keyed draw compares against the key's low byte.
    // DRAW_ALPHA does not arrive here at 8 bits, because DRAW_Blit and DRAW_RotoZoom turn it into
    // a copy.
    if (frame->depth == 8) {
        uint8_t *dst = KIT_Row8(frame, y) + x;
        if (mode == DRAW_ADD)
            *dst = (uint8_t)(*dst + src > 255 ? 255 : *dst + src);
        else if (mode != DRAW_KEY || src != (key & 255))
            *dst = (uint8_t)src;
        return;
    }
    // At 32 bits the written pixel's top byte is cleared in every mode, and the key compares only
    // red, green and blue.
    uint32_t *dst = KIT_Row32(frame, y) + x;
    if (mode == DRAW_ADD)
        *dst = BLIT_Add32(*dst, src);
    else if (mode == DRAW_ALPHA)
        *dst = BLIT_Alpha32(*dst, src);
    else if (mode != DRAW_KEY || (src & 0xFFFFFF) != (key & 0xFFFFFF))
        *dst = src & 0xFFFFFF;
}

// Both frames must be drawable and of one depth, because pixels are moved raw between them. A mode
// outside DRAW_COPY..DRAW_ALPHA draws nothing.
static bool BLIT_Pair(const FX_Frame *frame, const FX_Frame *source, int32_t mode) {
    return KIT_Drawable(frame) && KIT_Drawable(source) && source->depth == frame->depth &&
           mode >= DRAW_COPY && mode <= DRAW_ALPHA;
}

// Does no bounds check, so callers must keep x and y inside f.
static inline uint32_t BLIT_Get(const FX_Frame *f, int32_t x, int32_t y) {
    return f->depth == 8 ? KIT_Row8(f, y)[x] : KIT_Row32(f, y)[x];
}

void DRAW_Blit(FX_Frame *frame, int32_t x, int32_t y, const FX_Frame *source, int32_t mode,
               uint32_t key) {
    if (!BLIT_Pair(frame, source, mode))
        return;
    // 8-bit pixels have no alpha of their own
    if (frame->depth == 8 && mode == DRAW_ALPHA)
        mode = DRAW_COPY;
    // Clips the source rectangle to the frame in 64 bits, so x plus a large width cannot overflow.
    // For example, x = -3 with a 10-wide source on a 5-wide frame gives x1 = 7, clamped to 5, so
    // frame columns 0..4 read source columns 3..7.
    int64_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int64_t x1 = (int64_t)x + source->width, y1 = (int64_t)y + source->height;
    x1 = x1 > frame->width ? frame->width : x1;
    y1 = y1 > frame->height ? frame->height : y1;
    for (int64_t row = y0; row < y1; row++)
        for (int64_t col = x0; col < x1; col++)
            BLIT_Put(frame, (int32_t)col, (int32_t)row,
                     BLIT_Get(source, (int32_t)(col - x), (int32_t)(row - y)), mode, key);
}

// Describes one rotate-and-scale pass; every band of rows that ROTO_Rows is given shares it and
// only reads it.
struct RotoJob {
    FX_Frame *frame;
    const FX_Frame *source;
    float cx, cy, ux, uy; // the frame's centre; one frame pixel's step across the source
    int32_t mode;
    uint32_t key;
    bool wrap; // the source repeats (the feedback), else pixels outside it are left alone
    int32_t fade; // 0..256, for the feedback
};

// Scales each channel by fade/256, so 128 halves a pixel: 0xFF8000 becomes 0x7F4000. At 32 bits
// the top byte is dropped.
static inline uint32_t ROTO_Fade(uint32_t p, int32_t fade, int32_t depth) {
    if (depth == 8)
        return (p * fade) >> 8;
    return (((p >> 16 & 255) * fade >> 8) << 16) | (((p >> 8 & 255) * fade >> 8) << 8) |
           ((p & 255) * fade >> 8);
}

// Each frame pixel's centre taken back through the turn and the scale into the source.
static void ROTO_Rows(int32_t first, int32_t end, void *user) {
    const RotoJob *j = (const RotoJob *)user;
    const FX_Frame *s = j->source;
    for (int32_t y = first; y < end; y++) {
        // Offsets of the row's first pixel centre from the frame centre. Mapping them through (ux,
        // uy) and (-uy, ux) lands on the source's middle, so point cx, cy shows the centre of the
        // source.
        float dy = y + 0.5f - j->cy, dx = 0.5f - j->cx;
        // across the source: (ux, uy) a frame pixel right, (-uy, ux) a frame pixel down
        float sx = s->width * 0.5f + dx * j->ux - dy * j->uy;
        float sy = s->height * 0.5f + dx * j->uy + dy * j->ux;
        // Each pixel adds (ux, uy) to the source position instead of recomputing it, so float
        // rounding builds up along wide rows.
        for (int32_t x = 0; x < j->frame->width; x++, sx += j->ux, sy += j->uy) {
            float fx = floorf(sx), fy = floorf(sy);
            // The negated test also drops NaN, and the range keeps the conversion to int32_t
            // within range.
            if (!(fx > -KIT_FAR && fx < KIT_FAR && fy > -KIT_FAR && fy < KIT_FAR))
                continue;
            int32_t ix = (int32_t)fx, iy = (int32_t)fy;
            if (j->wrap) {
                // C's % keeps the sign, so -1 % 64 is -1, and the next two lines lift it to 63;
                // the tiling therefore wraps in both directions.
                ix %= s->width, iy %= s->height;
                ix += ix < 0 ? s->width : 0;
                iy += iy < 0 ? s->height : 0;
            } else if (ix < 0 || iy < 0 || ix >= s->width || iy >= s->height) {
                continue;
            }
            uint32_t p = BLIT_Get(s, ix, iy);
            // A level below 256 darkens the pixel on every feedback pass, so the repeated image
            // fades away.
            if (j->fade < 256)
                p = ROTO_Fade(p, j->fade, j->frame->depth);
            BLIT_Put(j->frame, x, y, p, j->mode, j->key);
        }
    }
}

static void ROTO_Run(RotoJob *job) {
    // Frames at or above KIT_PARALLEL_PIXELS split their rows through PAR_Rows. Each row writes
    // only its own frame row, so the bands never overlap.
    if ((int64_t)job->frame->width * job->frame->height >= KIT_PARALLEL_PIXELS)
        PAR_Rows(job->frame->height, ROTO_Rows, job);
    else
        ROTO_Rows(0, job->frame->height, job);
}

void DRAW_RotoZoom(FX_Frame *frame, float cx, float cy, const FX_Frame *source, float angle,
                   float scale, int32_t mode, uint32_t key) {
    if (!BLIT_Pair(frame, source, mode) || !KIT_Near(cx) || !KIT_Near(cy) || !KIT_Near(angle) ||
        !(scale > 1e-4f && scale < KIT_FAR))
        return;
    if (frame->depth == 8 && mode == DRAW_ALPHA)
        mode = DRAW_COPY;
    // The step is the rotation divided by the scale: at angle 0 and scale 2 each frame pixel moves
    // half a source pixel, so the source appears twice as large.
    RotoJob job = {frame, source, cx, cy, cosf(angle) / scale, -sinf(angle) / scale,
                   mode, key, false, 256};
    ROTO_Run(&job);
}

void DRAW_Feedback(FX_Frame *frame, const FX_Frame *last, float zoom, float angle, float fade) {
    // The last frame must be separate memory of the same size, because it is read while this frame
    // is written. The test fade == fade is false only for NaN.
    if (!BLIT_Pair(frame, last, DRAW_COPY) || last->pixels == frame->pixels ||
        last->width != frame->width || last->height != frame->height || !KIT_Near(angle) ||
        !(zoom > 1e-4f && zoom < KIT_FAR) || !(fade == fade))
        return;
    // Clamped as a float: a fade past what an integer holds (1e10, infinity) is full, not black.
    float scaled = fade * 256 + 0.5f;
    // For example, fade 0.5 gives 128.5, which truncates to 128. A fade at or above 255.5/256
    // counts as full and leaves the pixels unfaded.
    int32_t level = scaled <= 0 ? 0 : scaled >= 256 ? 256 : (int32_t)scaled;
    // Centred on the frame, wrapping and copying. A zoom above 1 steps less than a source pixel
    // per frame pixel, so the last frame grows on each pass.
    RotoJob job = {frame, last, frame->width * 0.5f, frame->height * 0.5f, cosf(angle) / zoom,
                   -sinf(angle) / zoom, DRAW_COPY, 0, true, level};
    ROTO_Run(&job);
}
