// The box blur, and palettes made and blended for 8-bit effects.
#include "kit/kit.h"

#include <stdlib.h>
#include <string.h>

// Channels a pixel: the index at 8 bits, red, green and blue at 32.
static inline int32_t BLUR_Get(const FX_Frame *f, const uint8_t *row, int32_t x, int ch) {
    // For 0xRRGGBB pixels, ch 0 is blue, 1 is green and 2 is red. At 8 bits ch is ignored and the
    // palette index itself is averaged as a number.
    return f->depth == 8 ? row[x] : (int32_t)(((const uint32_t *)row)[x] >> (8 * ch) & 255);
}

// across holds one row per channel for each frame row, laid out as [y][channel][x]. Averages never
// pass 255, so 16 bits hold them.
struct BlurJob {
    FX_Frame *frame;
    int32_t radius;
    uint16_t *across; // the rows blurred across, channel by channel: width x height x channels
    int channels;
};

// Each row's running sums across, the window cut at the edges.
static void BLUR_Across(int32_t first, int32_t end, void *user) {
    BlurJob *j = (BlurJob *)user;
    const FX_Frame *f = j->frame;
    int32_t w = f->width, r = j->radius;
    for (int32_t y = first; y < end; y++) {
        const uint8_t *row = KIT_Row8(f, y);
        for (int ch = 0; ch < j->channels; ch++) {
            uint16_t *out = j->across + ((size_t)y * j->channels + ch) * w;
            // The window starts empty, grows on the right and shrinks on the left, so each pixel
            // is added once and removed once per row.
            int32_t sum = 0, lo = 0, hi = -1; // the window [lo, hi]
            for (int32_t x = 0; x < w; x++) {
                while (hi < x + r && hi + 1 < w)
                    sum += BLUR_Get(f, row, ++hi, ch);
                while (lo < x - r)
                    sum -= BLUR_Get(f, row, lo++, ch);
                // Near an edge the divisor is the count actually in the window: radius 2 at x = 0
                // averages pixels 0..2 and divides by 3.
                out[x] = (uint16_t)(sum / (hi - lo + 1));
            }
        }
    }
}

// Down the columns: each band of rows sums its first window, then slides it.
static void BLUR_Down(int32_t first, int32_t end, void *user) {
    BlurJob *j = (BlurJob *)user;
    FX_Frame *f = j->frame;
    int32_t w = f->width, h = f->height, r = j->radius;
    // Holds one running sum per column. If the allocation fails, this band's frame rows stay as
    // they were, since only this pass writes the frame.
    int32_t *sums = (int32_t *)calloc((size_t)w, sizeof(int32_t));
    if (!sums)
        return;
    for (int ch = 0; ch < j->channels; ch++) {
        memset(sums, 0, (size_t)w * sizeof(int32_t));
        // Each band starts its own window at first - r, so bands given to different workers share
        // no sums, and their results agree at the seams.
        int32_t lo = first - r < 0 ? 0 : first - r, hi = lo - 1;
        for (int32_t y = first; y < end; y++) {
            while (hi < y + r && hi + 1 < h) {
                const uint16_t *in = j->across + ((size_t)++hi * j->channels + ch) * w;
                for (int32_t x = 0; x < w; x++)
                    sums[x] += in[x];
            }
            while (lo < y - r) {
                const uint16_t *in = j->across + ((size_t)lo++ * j->channels + ch) * w;
                for (int32_t x = 0; x < w; x++)
                    sums[x] -= in[x];
            }
            // Counts the rows in the window; for example, radius 1 at the top row gives 2.
            int32_t n = hi - lo + 1;
            uint8_t *row = KIT_Row8(f, y);
            for (int32_t x = 0; x < w; x++) {
                uint32_t v = (uint32_t)(sums[x] / n);
                if (f->depth == 8)
                    row[x] = (uint8_t)v;
                else {
                    // Replaces only channel ch's byte. The other bytes stay until their own
                    // channel's pass, and the top byte is kept.
                    uint32_t *p = (uint32_t *)row + x;
                    *p = (*p & ~(255u << (8 * ch))) | v << (8 * ch);
                }
            }
        }
    }
    free(sums);
}

void DRAW_BoxBlur(FX_Frame *frame, int32_t radius) {
    if (!KIT_Drawable(frame) || radius <= 0)
        return;
    // A radius larger than the longer side cannot widen any window further, so it is capped there.
    int32_t most = frame->width > frame->height ? frame->width : frame->height;
    BlurJob job = {frame, radius > most ? most : radius, NULL, frame->depth == 8 ? 1 : 3};
    job.across = (uint16_t *)malloc((size_t)frame->width * frame->height * job.channels * 2);
    if (!job.across) {
        FAIL_Say("no memory to blur the frame");
        return;
    }
    bool big = (int64_t)frame->width * frame->height >= KIT_PARALLEL_PIXELS;
    // The down pass reads across rows outside its own band, so the across pass runs over every row
    // first.
    if (big) {
        PAR_Rows(frame->height, BLUR_Across, &job);
        PAR_Rows(frame->height, BLUR_Down, &job);
    } else {
        BLUR_Across(0, frame->height, &job);
        BLUR_Down(0, frame->height, &job);
    }
    free(job.across);
}

// Interpolates all four bytes, alpha included, rounding to the nearest value; 0x000000 to 0x0000FF
// at t 0.5 gives 0x000080. Each channel is clamped to 0..255.
static uint32_t DRAW_Mix(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float ca = (float)(a >> shift & 255), cb = (float)(b >> shift & 255);
        float c = ca + (cb - ca) * t + 0.5f;
        out |= (uint32_t)(c < 0 ? 0 : c > 255 ? 255 : c) << shift;
    }
    return out;
}

// Indices are clamped to 0..255. When first equals last, that one entry takes from, and when first
// is past last nothing is written.
void DRAW_Gradient(uint32_t *table, int32_t first, int32_t last, uint32_t from, uint32_t to) {
    if (!table)
        return;
    first = first < 0 ? 0 : first;
    last = last > 255 ? 255 : last;
    for (int32_t i = first; i <= last; i++)
        table[i] = DRAW_Mix(from, to, last > first ? (float)(i - first) / (last - first) : 0);
}

// NaN is refused, and t is clamped to 0..1 so each entry stays between the two palettes.
void DRAW_BlendPalette(uint32_t *table, const uint32_t *a, const uint32_t *b, float t) {
    if (!table || !a || !b || !(t == t))
        return;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    for (int i = 0; i < 256; i++)
        table[i] = DRAW_Mix(a[i], b[i], t);
}
