// Lines, rectangles and circles, clipped to the frame before a pixel is touched.
#include "kit/kit.h"

// Cuts the line x0 + t dx, t in [*t0, *t1], to lo <= x <= hi: false when nothing is left.
static bool DRAW_ClipAxis(double x0, double dx, double lo, double hi, double *t0, double *t1) {
    // A zero step cannot cross the slab: the whole range stays if x0 lies inside it, else nothing
    // does.
    if (dx == 0)
        return x0 >= lo && x0 <= hi;
    // a and b are where the line meets lo and hi; for example, x0 = -10, dx = 20, lo = 0, hi = 5
    // gives a = 0.5 and b = 0.75.
    double a = (lo - x0) / dx, b = (hi - x0) / dx;
    // A negative step meets hi first, so the two are swapped to keep a as the entry and b as the
    // exit.
    if (a > b) {
        double s = a;
        a = b;
        b = s;
    }
    if (a > *t0)
        *t0 = a;
    if (b < *t1)
        *t1 = b;
    return *t0 <= *t1;
}

void DRAW_Line(FX_Frame *frame, float x0, float y0, float x1, float y1, uint32_t color) {
    if (!KIT_Drawable(frame) || !KIT_Near(x0) || !KIT_Near(y0) || !KIT_Near(x1) || !KIT_Near(y1))
        return;
    double dx = (double)x1 - x0, dy = (double)y1 - y0, t0 = 0, t1 = 1;
    if (!DRAW_ClipAxis(x0, dx, 0, frame->width, &t0, &t1) ||
        !DRAW_ClipAxis(y0, dy, 0, frame->height, &t0, &t1))
        return;
    double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
    double across = bx - ax < 0 ? ax - bx : bx - ax, down = by - ay < 0 ? ay - by : by - ay;
    // The pixel count follows the longer extent; for example, (0.5, 0.5) to (10.5, 3.5) gives 10
    // steps and 11 pixels, and a single point gives 0 steps and one pixel.
    int32_t steps = (int32_t)ceil(across > down ? across : down); // one a pixel along the longer
    for (int32_t i = 0; i <= steps; i++) {
        double t = steps ? (double)i / steps : 0;
        DRAW_Pixel(frame, (int32_t)floor(ax + t * (bx - ax)), (int32_t)floor(ay + t * (by - ay)),
                   color);
    }
}

void DRAW_Rect(FX_Frame *frame, int32_t x, int32_t y, int32_t width, int32_t height,
               uint32_t color, int32_t fill) {
    if (!KIT_Drawable(frame) || width <= 0 || height <= 0)
        return;
    // The sums are 64-bit, so x + width past the int32 range cannot wrap.
    int64_t x1 = (int64_t)x + width, y1 = (int64_t)y + height; // past the last
    int32_t cx0 = x < 0 ? 0 : x, cy0 = y < 0 ? 0 : y;
    int32_t cx1 = x1 > frame->width ? frame->width : (int32_t)x1;
    int32_t cy1 = y1 > frame->height ? frame->height : (int32_t)y1;
    if (cx0 >= cx1 || cy0 >= cy1)
        return;
    for (int32_t row = cy0; row < cy1; row++) {
        // Rows are tested against the unclipped y and y1 - 1, so an edge lying off the frame is
        // not drawn on the clip boundary.
        if (fill || row == y || row == y1 - 1)
            KIT_Span(frame, row, cx0, cx1, color);
        else {
            DRAW_Pixel(frame, x, row, color);
            DRAW_Pixel(frame, (int32_t)(x1 - 1), row, color);
        }
    }
}

// The pixels of row y whose centres lie within radius of the centre: [*a, *b), not clipped.
static bool DRAW_CircleRow(float cx, float cy, double radius, int32_t y, int64_t *a, int64_t *b) {
    // The chord is measured at the pixel centre y + 0.5; for example, cx = cy = 5, radius 2, y = 5
    // gives half about 1.94, a = 3 and b = 7.
    double dy = y + 0.5 - cy, left = radius * radius - dy * dy;
    if (radius <= 0 || left < 0)
        return false;
    double half = sqrt(left);
    *a = (int64_t)ceil(cx - half - 0.5);
    *b = (int64_t)floor(cx + half - 0.5) + 1;
    return *a < *b;
}

static void DRAW_ClippedSpan(FX_Frame *frame, int32_t y, int64_t a, int64_t b, uint32_t color) {
    a = a < 0 ? 0 : a;
    b = b > frame->width ? frame->width : b;
    if (a < b)
        KIT_Span(frame, y, (int32_t)a, (int32_t)b, color);
}

void DRAW_Circle(FX_Frame *frame, float cx, float cy, float radius, uint32_t color, int32_t fill) {
    if (!KIT_Drawable(frame) || !KIT_Near(cx) || !KIT_Near(cy) || !KIT_Near(radius) || radius < 0)
        return;
    // The outline is the ring from radius - 0.5 to radius + 0.5, about a pixel wide.
    double outer = fill ? radius : radius + 0.5, inner = radius - 0.5;
    double top = floor(cy - outer), bottom = ceil(cy + outer);
    int32_t y0 = top < 0 ? 0 : (int32_t)top;
    int32_t y1 = bottom >= frame->height ? frame->height - 1 : (int32_t)bottom;
    for (int32_t y = y0; y <= y1; y++) {
        int64_t a, b, c, d;
        if (!DRAW_CircleRow(cx, cy, outer, y, &a, &b))
            continue;
        // Where the inner circle misses this row (near the ring's top or bottom), the whole chord
        // is drawn.
        if (fill || !DRAW_CircleRow(cx, cy, inner, y, &c, &d)) {
            DRAW_ClippedSpan(frame, y, a, b, color);
            continue;
        }
        DRAW_ClippedSpan(frame, y, a, c, color);
        DRAW_ClippedSpan(frame, y, d, b, color);
    }
}
