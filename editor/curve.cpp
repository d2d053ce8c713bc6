// The curve view: the cursor's track over the rows on screen, drawn through each key's
// interpolation as a demo computes it, keys as points; a key dragged up or down changes its value
// (one undo step). And the mouse over the grid: a click picks a cell, the wheel scrolls.
#include "editor/editor.h"

#include <math.h>

#include <algorithm>


namespace {
int32_t DragTrack = -1;
SyncKey DragFrom;
float DragLow, DragHigh; // the range held while dragging, so the curve does not slide under it
int32_t HeldBefore;
} // namespace

double ED_CurveRow(const ED_Layout &at, int32_t x) {
    return at.firstRow + (double)(x - at.left) * at.rows / std::max(1, at.width - at.left);
}

void ED_CurveRange(int32_t track, const ED_Layout &at, float *low, float *high) {
    if (DragTrack >= 0 && track == DragTrack) {
        *low = DragLow, *high = DragHigh;
        return;
    }
    double lo = ED_Value(track, at.firstRow), hi = lo; // in double: floats' extremes apart
    for (int32_t x = at.left; x < at.width; x++) {
        double v = ED_Value(track, ED_CurveRow(at, x));
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    double pad = hi > lo ? (hi - lo) * 0.1 : 1.0;
    *low = (float)std::max(lo - pad, -3.4e38), *high = (float)std::min(hi + pad, 3.4e38);
}

static float Low, High; // the range of the curve drawn last

// Kept within a pixel of the band, whatever the value: a key far off the range drawn still
// costs a pixel's line, not a loop of billions.
int32_t ED_CurveY(const ED_Layout &at, float value) {
    double t = (value - (double)Low) / ((double)High - Low);
    t = isfinite(t) ? std::max(-0.01, std::min(1.01, t)) : 0.5;
    return at.curveY + at.curveH - 1 - (int32_t)lround(t * (at.curveH - 1));
}

float ED_CurveValue(const ED_Layout &at, int32_t y) {
    double t = (double)(at.curveY + at.curveH - 1 - y) / (at.curveH - 1);
    return (float)std::max(-3.4e38, std::min(3.4e38, Low + t * ((double)High - Low)));
}

static void ED_Dot(uint32_t *frame, const ED_Layout &at, int32_t x, int32_t y, int32_t r,
                   uint32_t colour) {
    for (int32_t j = y - r; j <= y + r; j++)
        for (int32_t i = x - r; i <= x + r; i++)
            if (i >= 0 && i < at.width && j >= at.curveY && j < at.curveY + at.curveH)
                frame[(size_t)j * at.width + i] = colour;
}

void ED_DrawCurve(uint32_t *frame, const ED_Layout &at) {
    for (int32_t j = at.curveY; j < at.curveY + at.curveH; j++)
        std::fill(frame + (size_t)j * at.width, frame + (size_t)(j + 1) * at.width, 0x080A0C);
    int32_t track = ED_CursorTrack();
    if (track < 0)
        return;
    ED_CurveRange(track, at, &Low, &High);
    ED_Text(frame, at.width, at.height, 2, at.curveY + 2, EdTracks[track].name, 0xC0C8D0);
    int32_t cursorX = at.left + (int32_t)lround((EdRow - at.firstRow) * (double)(at.width - at.left) / at.rows);
    for (int32_t j = at.curveY; j < at.curveY + at.curveH && cursorX < at.width; j++)
        frame[(size_t)j * at.width + cursorX] = 0x283848;
    int32_t last = -1;
    for (int32_t x = at.left; x < at.width; x++) {
        int32_t y = ED_CurveY(at, ED_Value(track, ED_CurveRow(at, x)));
        int32_t from = last < 0 ? y : std::min(last, y), to = last < 0 ? y : std::max(last, y);
        for (int32_t j = from; j <= to; j++) // joined to the last column's point: no gaps
            if (j >= at.curveY && j < at.curveY + at.curveH)
                frame[(size_t)j * at.width + x] = 0xF0F0F0;
        last = y;
    }
    for (const SyncKey &k : EdTracks[track].keys) {
        double x = at.left + (k.row - at.firstRow) * (double)(at.width - at.left) / at.rows;
        if (x >= at.left && x < at.width)
            ED_Dot(frame, at, (int32_t)lround(x), ED_CurveY(at, k.value), 2, EdTypeColour[k.type] | 0x404040);
    }
}

// The key whose point is within three pixels of (x, y), -1 for none.
static int32_t ED_KeyNear(const ED_Layout &at, int32_t track, int32_t x, int32_t y) {
    const std::vector<SyncKey> &keys = EdTracks[track].keys;
    for (size_t i = 0; i < keys.size(); i++) {
        double kx = at.left + (keys[i].row - at.firstRow) * (double)(at.width - at.left) / at.rows;
        if (fabs(kx - x) <= 3 && abs(ED_CurveY(at, keys[i].value) - y) <= 3)
            return (int32_t)i;
    }
    return -1;
}

static void ED_Press(const ED_Layout &at, int32_t x, int32_t y) {
    int32_t track = ED_CursorTrack();
    if (y >= at.curveY && y < at.curveY + at.curveH && track >= 0) {
        float low, high;
        ED_CurveRange(track, at, &low, &high);
        Low = low, High = high;
        int32_t key = ED_KeyNear(at, track, x, y);
        if (key >= 0) {
            DragTrack = track, DragFrom = EdTracks[track].keys[key];
            DragLow = low, DragHigh = high;
        }
        return;
    }
    if (y >= at.top && y < at.curveY && x >= at.left) {
        EdMarkCol = EdMarkRow = -1;
        ED_MoveTo(at.firstCol + (x - at.left) / at.colW, at.firstRow + (y - at.top) / at.rowH);
    }
}

void ED_Mouse(const ED_Layout &at, int32_t x, int32_t y, int32_t buttons, int32_t wheel) {
    int32_t held = buttons & 1;
    if (held && !HeldBefore)
        ED_Press(at, x, y);
    if (DragTrack >= 0) {
        Low = DragLow, High = DragHigh;
        SyncKey k = DragFrom;
        k.value = ED_CurveValue(at, y);
        ED_Put(DragTrack, k.row, &k); // followed live by the demo; one step once let go
        if (!held) {
            ED_Put(DragTrack, k.row, &DragFrom);
            ED_Set(DragTrack, k.row, &k);
            ED_Commit();
            DragTrack = -1;
        }
    }
    HeldBefore = held;
    if (wheel)
        ED_MoveTo(EdCol, EdRow - wheel * 4);
}
