// A triangle set up once and drawn by bands of rows: by itself (over the cores where it is
// large) or among a mesh's, each band drawing its rows of every triangle in order.
#pragma once

#include "kit/kit.h"

enum { TRI_FLAT, TRI_GOURAUD, TRI_TEXTURED, TRI_LIT };

// An attribute as a plane over the frame: its value at a pixel's centre (x + 0.5, y + 0.5).
struct TriPlane {
    float at0, dx, dy; // at (0.5, 0.5), and its steps
};

typedef void (*TriRows)(int32_t first, int32_t end, void *triangle);

struct Triangle {
    int64_t A[3], B[3], C[3]; // edge equations, positive inside, the fill rule's bias in C
    int32_t y0, y1;           // rows to visit, within the frame
    TriPlane z, q, u, v, r, g, b;
    const FX_Frame *texture;
    int32_t umask, vmask; // width - 1, height - 1 for a texture of powers of two, else -1
    float uturn, vturn;   // 1 / width, 1 / height
    uint32_t color;
    FX_Frame *frame;
    int path;     // KIT_PATH_*: how the textured runs are drawn
    TriRows rows; // rows first..end - 1 from y0, for the frame's depth and the triangle's mode
};

// The triangle of corners c in a mode (TRI_*) set up in made: false where nothing of it would be
// drawn (a corner or texture refused, no area, no row within the frame).
bool TRI_Setup(FX_Frame *frame, const FX_Vertex *const c[3], int mode, const FX_Frame *texture,
               Triangle *made);

// The triangle's rows that lie within the frame's rows first..end - 1.
static inline void TRI_Band(const Triangle *t, int32_t first, int32_t end) {
    first = first > t->y0 ? first : t->y0;
    end = end < t->y1 ? end : t->y1;
    if (first < end)
        t->rows(first - t->y0, end - t->y0, (void *)t);
}
