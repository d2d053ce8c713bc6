// Triangles: each row's run of pixels found exactly from the edges' equations in sixteenths of a
// pixel (so that the top-left rule holds, a shared edge drawn once), then the attributes -- depth,
// and texture and colour divided by w for perspective -- stepped along the run as planes.
#include "kit/triangle.h"

#include "kit/stretch.h"

static inline int64_t TRI_FloorDiv(int64_t n, int64_t d) { // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The edges walked down the rows: where each crosses the row's pixel centres, stepped exactly in
// whole numbers (a quotient and remainder of the edge's equation by its slope), so that a row
// costs no division. Made at a band's first row: bands may start anywhere.
struct TriWalk {
    int64_t q[3], r[3], d[3]; // floor(k / d) and its remainder, k the equation at x = 0.5
    int64_t qs[3], rs[3];     // the same of the step from one row to the next
    int64_t k[3], s[3];       // for a level edge (A = 0): the equation and its step
};

static inline TriWalk TRI_Walk(const Triangle *t, int32_t y) {
    TriWalk w;
    for (int i = 0; i < 3; i++) {
        w.k[i] = t->A[i] * 8 + t->B[i] * (16 * (int64_t)y + 8) + t->C[i];
        w.s[i] = 16 * t->B[i];
        w.d[i] = 16 * (t->A[i] > 0 ? t->A[i] : -t->A[i]);
        if (t->A[i] != 0) {
            w.q[i] = TRI_FloorDiv(w.k[i], w.d[i]);
            w.r[i] = w.k[i] - w.q[i] * w.d[i];
            w.qs[i] = TRI_FloorDiv(w.s[i], w.d[i]);
            w.rs[i] = w.s[i] - w.qs[i] * w.d[i];
        }
    }
    return w;
}

static inline void TRI_NextRow(const Triangle *t, TriWalk *w) {
    for (int i = 0; i < 3; i++) {
        if (t->A[i] == 0) {
            w->k[i] += w->s[i];
            continue;
        }
        w->q[i] += w->qs[i];
        w->r[i] += w->rs[i];
        if (w->r[i] >= w->d[i]) {
            w->r[i] -= w->d[i];
            w->q[i]++;
        }
    }
}

// The pixels [*xa, *xb) of the walk's row inside every edge, within the frame.
static inline void TRI_Span(const Triangle *t, const TriWalk *w, int32_t *xa, int32_t *xb) {
    int64_t lo = 0, hi = t->frame->width; // hi: past the last
    for (int i = 0; i < 3; i++) {
        if (t->A[i] > 0)
            lo = -w->q[i] > lo ? -w->q[i] : lo;
        else if (t->A[i] < 0)
            hi = w->q[i] + 1 < hi ? w->q[i] + 1 : hi;
        else if (w->k[i] < 0)
            hi = lo;
    }
    *xa = (int32_t)lo;
    *xb = (int32_t)(hi > lo ? hi : lo);
}

static inline float TRI_At(const TriPlane &p, int32_t x, int32_t y) {
    return p.at0 + p.dx * x + p.dy * y;
}

static inline int32_t TRI_Wrap(float f, int32_t size, int32_t mask) {
    int32_t i = (int32_t)f;
    i -= f < (float)i;
    if (mask >= 0)
        return i & mask;
    i %= size;
    return i < 0 ? i + size : i;
}

static inline uint32_t TRI_Modulate(uint32_t texel, uint32_t r, uint32_t g, uint32_t b) {
    return (((texel >> 16 & 255) * (r + 1) >> 8) << 16) | (((texel >> 8 & 255) * (g + 1) >> 8) << 8) |
           ((texel & 255) * (b + 1) >> 8);
}

static inline uint32_t TRI_Channel(float f) {
    return f <= 0 ? 0 : f >= 255 ? 255 : (uint32_t)f;
}

// Pixels [xa, xb) of row y, each from the planes exactly: the reference the stepped runs below
// are held to, and the way of the modes and textures they do not take.
template <int Depth, int Mode, bool Tested, bool Persp>
static void TRI_Exact(const Triangle *t, int32_t y, int32_t xa, int32_t xb) {
    const FX_Frame *tex = t->texture;
    uint8_t *row8 = KIT_Row8(t->frame, y);
    uint32_t *row32 = (uint32_t *)row8;
    float *zrow = Tested ? KIT_DepthRow(t->frame, y) : nullptr;
    float z = TRI_At(t->z, xa, y), q = TRI_At(t->q, xa, y);
    float u = TRI_At(t->u, xa, y), v = TRI_At(t->v, xa, y);
    float r = TRI_At(t->r, xa, y), g = TRI_At(t->g, xa, y), b = TRI_At(t->b, xa, y);
    for (int32_t x = xa; x < xb; x++) {
        if (!Tested || z < zrow[x]) {
            if (Tested)
                zrow[x] = z;
            float w = Persp && Mode != TRI_FLAT ? 1.0f / q : 1.0f;
            uint32_t out = t->color;
            if (Mode == TRI_GOURAUD && Depth == 8)
                out = TRI_Channel(r * w);
            else if (Mode == TRI_GOURAUD)
                out = TRI_Channel(r * w) << 16 | TRI_Channel(g * w) << 8 | TRI_Channel(b * w);
            else if (Mode == TRI_TEXTURED || Mode == TRI_LIT) {
                int32_t tu = TRI_Wrap(u * w, tex->width, t->umask);
                int32_t tv = TRI_Wrap(v * w, tex->height, t->vmask);
                if (Depth == 8)
                    out = KIT_Row8(tex, tv)[tu];
                else
                    out = KIT_Row32(tex, tv)[tu];
                if (Mode == TRI_LIT && Depth == 32)
                    out = TRI_Modulate(out, TRI_Channel(r * w), TRI_Channel(g * w),
                                       TRI_Channel(b * w));
            }
            if (Depth == 8)
                row8[x] = (uint8_t)out;
            else
                row32[x] = out;
        }
        z += t->z.dx;
        if (Mode != TRI_FLAT) {
            q += t->q.dx;
            r += t->r.dx, g += t->g.dx, b += t->b.dx;
            u += t->u.dx, v += t->v.dx;
        }
    }
}

// Texture coordinates and the light at pixel x of row y: u, v in texels, the channels clamped,
// then q (one over w).
template <bool Lit, bool Persp>
static inline void TRI_Values(const Triangle *t, int32_t x, int32_t y, float *out) {
    out[5] = Persp ? TRI_At(t->q, x, y) : 1.0f;
    float w = Persp ? 1.0f / out[5] : 1.0f;
    out[0] = TRI_At(t->u, x, y) * w;
    out[1] = TRI_At(t->v, x, y) * w;
    for (int c = 0; Lit && c < 3; c++) {
        float level = TRI_At(c == 0 ? t->r : c == 1 ? t->g : t->b, x, y) * w;
        out[2 + c] = level > 0 ? (level < 255 ? level : 255) : 0;
    }
}

// With perspective the values are exact at the ends of each stretch (a reciprocal there) and
// stepped evenly between. Between ends a and b the straight line is furthest from the true value
// near the middle, by (b - a) (qa - qb) / (2 (qa + qb)): a stretch is halved from TRI_STEP pixels
// until that is under half a texel (and half a level of light), so each texel is within one of
// the exact one.
enum { TRI_STEP = 16 };

template <bool Lit>
static inline bool TRI_Straight(const float *a, const float *b) {
    float bend = fabsf(a[5] - b[5]), sum = a[5] + b[5]; // q > 0: no division needed
    for (int c = 0; c < (Lit ? 5 : 2); c++)
        if (fabsf(b[c] - a[c]) * bend > sum)
            return false;
    return true;
}

// Pixels [p, end) of a stretch: in 32 bits, eight at a time where the processor has the vector
// loop (vector), the rest here. (Four at a time in SSE2, the texels fetched one by one, measured
// slower than this loop: scripts/measure/raster.sh.)
template <int Depth, bool Lit, bool Tested>
[[gnu::always_inline]] static inline void TRI_StretchPixels(TriStretch held, uint8_t *row,
                                                            float *zrow, int32_t p, int32_t end,
                                                            TriStretch32 vector) {
    TriStretch *s = &held; // a copy, in registers: the rows' stores might alias the caller's
    if (Depth == 32 && vector && end - p >= 8)
        p = vector(s, (uint32_t *)row, zrow, p, end);
    for (; p < end; p++, s->fu += s->du, s->fv += s->dv) {
        float z = s->z0 + (float)(p - s->x0) * s->dz;
        uint32_t lit[3] = {(uint32_t)s->light[0] >> 16, (uint32_t)s->light[1] >> 16,
                           (uint32_t)s->light[2] >> 16};
        for (int c = 0; Lit && c < 3; c++)
            s->light[c] += s->dlight[c];
        if (Tested) {
            if (!(z < zrow[p]))
                continue;
            zrow[p] = z;
        }
        const uint8_t *line = s->texels + (intptr_t)((s->fv >> 16) & s->vmask) * s->pitch;
        uint32_t tu = (s->fu >> 16) & s->umask;
        if (Depth == 8)
            row[p] = line[tu];
        else if (Lit)
            ((uint32_t *)row)[p] = TRI_Modulate(((const uint32_t *)line)[tu], lit[0], lit[1], lit[2]);
        else
            ((uint32_t *)row)[p] = ((const uint32_t *)line)[tu];
    }
}

// The way the textured runs are drawn (KIT_SetPath): stepped (by the vector loop where there is
// one, or the scalar loop alone), or every pixel exactly.
static struct {
    int path;
} Tri = {KIT_PATH_STEPPED};

void KIT_SetPath(int path) { Tri.path = path; }

// A textured run, lit or not, from a texture of powers of two: u, v and the light's channels in
// 16.16 fixed point (u and v wrap at 2^16 texels, a whole number of the texture's turns, so the
// masks stay true). A stretch whose steps the fixed point cannot hold is drawn exactly.
template <int Depth, bool Lit, bool Tested, bool Persp>
static void TRI_Stepped(const Triangle *t, int32_t y, int32_t xa, int32_t xb) {
    static const TriStretch32 found = TRI_VectorStretch(Lit, Tested);
    TriStretch32 vector = t->path == KIT_PATH_STEPPED ? found : nullptr;
    const FX_Frame *tex = t->texture;
    float *zrow = Tested ? KIT_DepthRow(t->frame, y) : nullptr;
    uint8_t *row = KIT_Row8(t->frame, y);
    float z0 = TRI_At(t->z, xa, y), now[6], next[6], step[5];
    TRI_Values<Lit, Persp>(t, xa, y, now);
    for (int32_t x = xa; x < xb;) {
        int32_t n = Persp && xb - x > TRI_STEP ? TRI_STEP : xb - x;
        if (Persp || Lit)
            TRI_Values<Lit, Persp>(t, x + n, y, next);
        while (Persp && n > 1 && !TRI_Straight<Lit>(now, next)) {
            n /= 2;
            TRI_Values<Lit, Persp>(t, x + n, y, next);
        }
        // Flat, u and v step by the planes' own steps; the light, lit, from one clamped end to the
        // other, so that every step between stays within them.
        float each = 1.0f / (float)n;
        for (int c = 0; c < (Lit ? 5 : 2); c++)
            step[c] = !Persp && c < 2 ? (c == 0 ? t->u.dx : t->v.dx) : (next[c] - now[c]) * each;
        if (!(fabsf(step[0]) <= 16384 && fabsf(step[1]) <= 16384)) {
            TRI_Exact<Depth, Lit ? TRI_LIT : TRI_TEXTURED, Tested, Persp>(t, y, x, x + n);
        } else {
            // Powers of two: their reciprocals are exact.
            float u = now[0] - floorf(now[0] * t->uturn) * (float)tex->width;
            float v = now[1] - floorf(now[1] * t->vturn) * (float)tex->height;
            TriStretch st = {tex->pixels, tex->pitch, (uint32_t)t->umask, (uint32_t)t->vmask,
                             (uint32_t)(int64_t)(u * 65536), (uint32_t)(int64_t)(v * 65536),
                             (uint32_t)(int32_t)(step[0] * 65536), (uint32_t)(int32_t)(step[1] * 65536),
                             {0, 0, 0}, {0, 0, 0}, z0, t->z.dx, xa};
            for (int c = 0; Lit && c < 3; c++) {
                st.light[c] = (int32_t)(now[2 + c] * 65536);
                st.dlight[c] = (int32_t)(step[2 + c] * 65536);
            }
            TRI_StretchPixels<Depth, Lit, Tested>(st, row, zrow, x, x + n, vector);
        }
        x += n;
        for (int c = 0; (Persp || Lit) && c < 6; c++)
            now[c] = next[c];
    }
}

template <int Depth, int Mode, bool Tested, bool Persp>
static void TRI_Rows(int32_t first, int32_t end, void *user) {
    const Triangle *t = (const Triangle *)user;
    bool stepped = (Mode == TRI_TEXTURED || Mode == TRI_LIT) && t->umask >= 0 && t->vmask >= 0 &&
                   t->path != KIT_PATH_EXACT;
    TriWalk walk = TRI_Walk(t, t->y0 + first);
    for (int32_t y = t->y0 + first; y < t->y0 + end; y++, TRI_NextRow(t, &walk)) {
        int32_t xa, xb;
        TRI_Span(t, &walk, &xa, &xb);
        if (xa >= xb)
            continue;
        if (stepped)
            TRI_Stepped<Depth, Mode == TRI_LIT, Tested, Persp>(t, y, xa, xb);
        else
            TRI_Exact<Depth, Mode, Tested, Persp>(t, y, xa, xb);
    }
}

template <int Depth, int Mode> static TriRows TRI_Pick(bool tested, bool persp) {
    if (tested)
        return persp ? TRI_Rows<Depth, Mode, true, true> : TRI_Rows<Depth, Mode, true, false>;
    return persp ? TRI_Rows<Depth, Mode, false, true> : TRI_Rows<Depth, Mode, false, false>;
}

template <int Depth> static TriRows TRI_PickMode(int mode, bool tested, bool persp) {
    switch (mode) {
    case TRI_FLAT:
        return TRI_Pick<Depth, TRI_FLAT>(tested, persp);
    case TRI_GOURAUD:
        return TRI_Pick<Depth, TRI_GOURAUD>(tested, persp);
    case TRI_TEXTURED:
        return TRI_Pick<Depth, TRI_TEXTURED>(tested, persp);
    default:
        return TRI_Pick<Depth, TRI_LIT>(tested, persp);
    }
}

// The plane through three values at the corners (sx, sy in pixels), inverse one over the
// triangle's doubled area.
static TriPlane TRI_Plane(const float *sx, const float *sy, const float *a, float inverse) {
    float e1x = sx[1] - sx[0], e1y = sy[1] - sy[0], e2x = sx[2] - sx[0], e2y = sy[2] - sy[0];
    float da1 = a[1] - a[0], da2 = a[2] - a[0];
    TriPlane p;
    p.dx = (da1 * e2y - da2 * e1y) * inverse;
    p.dy = (da2 * e1x - da1 * e2x) * inverse;
    p.at0 = a[0] + p.dx * (0.5f - sx[0]) + p.dy * (0.5f - sy[0]);
    return p;
}

// The edge from corner i to corner j, facing the inside, with the fill rule's bias.
static void TRI_Edge(Triangle *t, int e, const int64_t *X, const int64_t *Y, int i, int j,
                     int64_t sign) {
    int64_t a = -(Y[j] - Y[i]) * sign, b = (X[j] - X[i]) * sign;
    bool topLeft = a > 0 || (a == 0 && b > 0);
    t->A[e] = a;
    t->B[e] = b;
    t->C[e] = -(a * X[i] + b * Y[i]) - (topLeft ? 0 : 1);
}

static inline bool TRI_Power2(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

bool TRI_Setup(FX_Frame *frame, const FX_Vertex *const c[3], int mode, const FX_Frame *texture,
               Triangle *made) {
    if (!KIT_Drawable(frame) || !c[0] || !c[1] || !c[2])
        return false;
    if (mode >= TRI_TEXTURED && (!KIT_Drawable(texture) || texture->depth != frame->depth))
        return false;
    int64_t X[3], Y[3];
    float sx[3], sy[3], w[3];
    for (int i = 0; i < 3; i++) {
        if (!KIT_Near(c[i]->x) || !KIT_Near(c[i]->y) || !KIT_Near(c[i]->z))
            return false;
        w[i] = mode == TRI_FLAT ? 1.0f : c[i]->w;
        if (!(w[i] > 1e-6f && w[i] < KIT_FAR))
            return false;
        X[i] = (int64_t)lrintf(c[i]->x * 16);
        Y[i] = (int64_t)lrintf(c[i]->y * 16);
        sx[i] = X[i] / 16.0f;
        sy[i] = Y[i] / 16.0f;
    }
    int64_t area2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area2 == 0)
        return false;
    Triangle t;
    int64_t sign = area2 > 0 ? 1 : -1;
    TRI_Edge(&t, 0, X, Y, 0, 1, sign);
    TRI_Edge(&t, 1, X, Y, 1, 2, sign);
    TRI_Edge(&t, 2, X, Y, 2, 0, sign);
    int64_t top = Y[0] < Y[1] ? (Y[0] < Y[2] ? Y[0] : Y[2]) : (Y[1] < Y[2] ? Y[1] : Y[2]);
    int64_t bottom = Y[0] > Y[1] ? (Y[0] > Y[2] ? Y[0] : Y[2]) : (Y[1] > Y[2] ? Y[1] : Y[2]);
    t.y0 = top / 16 < 0 ? 0 : (int32_t)(top / 16);
    t.y1 = bottom / 16 + 1 > frame->height ? frame->height : (int32_t)(bottom / 16 + 1);
    if (t.y0 >= t.y1)
        return false;
    t.frame = frame;
    t.path = Tri.path;
    t.texture = texture;
    t.color = c[0]->color;
    bool persp = w[0] != w[1] || w[1] != w[2];
    bool tested = frame->depthBuffer != nullptr;
    float u0 = 0, v0 = 0;
    if (mode >= TRI_TEXTURED) {
        // The texture repeats: move u and v by whole turns to start near 0, and refuse a
        // triangle that would repeat it past what the steps can count.
        u0 = floorf(fminf(c[0]->u, fminf(c[1]->u, c[2]->u)));
        v0 = floorf(fminf(c[0]->v, fminf(c[1]->v, c[2]->v)));
        bool lit = false;
        for (int i = 0; i < 3; i++) {
            float du = (c[i]->u - u0) * texture->width, dv = (c[i]->v - v0) * texture->height;
            if (!(du >= 0 && du < 1e8f && dv >= 0 && dv < 1e8f))
                return false;
            lit = lit || (c[i]->color & 0xFFFFFF) != 0xFFFFFF;
        }
        t.umask = TRI_Power2(texture->width) ? texture->width - 1 : -1;
        t.vmask = TRI_Power2(texture->height) ? texture->height - 1 : -1;
        t.uturn = 1.0f / (float)texture->width;
        t.vturn = 1.0f / (float)texture->height;
        if (lit && frame->depth == 32)
            mode = TRI_LIT;
    }
    // The planes the mode reads, each over one reciprocal of the area; the rest stay level.
    float inverse = 256.0f / (float)area2, a[3];
    t.z = t.q = t.u = t.v = t.r = t.g = t.b = TriPlane{0, 0, 0};
    if (tested) {
        for (int i = 0; i < 3; i++)
            a[i] = c[i]->z;
        t.z = TRI_Plane(sx, sy, a, inverse);
    }
    if (persp && mode != TRI_FLAT) {
        for (int i = 0; i < 3; i++)
            a[i] = 1.0f / w[i];
        t.q = TRI_Plane(sx, sy, a, inverse);
    }
    // Each channel (the index alone at 8 bits), divided by w where w varies.
    int channels = mode == TRI_LIT ? 3 : mode == TRI_GOURAUD ? (frame->depth == 8 ? 1 : 3) : 0;
    for (int ch = 0; ch < channels; ch++) {
        for (int i = 0; i < 3; i++) {
            uint32_t col = c[i]->color;
            float value = frame->depth == 8 ? (float)(col & 255) : (float)(col >> (16 - 8 * ch) & 255);
            a[i] = persp ? value / w[i] : value;
        }
        *(ch == 0 ? &t.r : ch == 1 ? &t.g : &t.b) = TRI_Plane(sx, sy, a, inverse);
    }
    if (mode >= TRI_TEXTURED) {
        for (int i = 0; i < 3; i++)
            a[i] = (c[i]->u - u0) * texture->width / (persp ? w[i] : 1.0f);
        t.u = TRI_Plane(sx, sy, a, inverse);
        for (int i = 0; i < 3; i++)
            a[i] = (c[i]->v - v0) * texture->height / (persp ? w[i] : 1.0f);
        t.v = TRI_Plane(sx, sy, a, inverse);
    }
    t.rows = frame->depth == 8 ? TRI_PickMode<8>(mode, tested, persp)
                               : TRI_PickMode<32>(mode, tested, persp);
    *made = t;
    return true;
}

// A triangle alone: its rows over the cores where it is large.
static void TRI_Draw(FX_Frame *frame, const FX_Vertex *const c[3], int mode,
                     const FX_Frame *texture) {
    Triangle t;
    if (!TRI_Setup(frame, c, mode, texture, &t))
        return;
    int32_t height = t.y1 - t.y0;
    if ((int64_t)height * frame->width >= KIT_PARALLEL_PIXELS)
        PAR_Rows(height, t.rows, &t);
    else
        t.rows(0, height, &t);
}

void DRAW_FlatTriangle(FX_Frame *frame, const FX_Vertex *a, const FX_Vertex *b,
                       const FX_Vertex *c) {
    const FX_Vertex *corners[3] = {a, b, c};
    TRI_Draw(frame, corners, TRI_FLAT, nullptr);
}

void DRAW_GouraudTriangle(FX_Frame *frame, const FX_Vertex *a, const FX_Vertex *b,
                          const FX_Vertex *c) {
    const FX_Vertex *corners[3] = {a, b, c};
    TRI_Draw(frame, corners, TRI_GOURAUD, nullptr);
}

void DRAW_TexturedTriangle(FX_Frame *frame, const FX_Vertex *a, const FX_Vertex *b,
                           const FX_Vertex *c, const FX_Frame *texture) {
    const FX_Vertex *corners[3] = {a, b, c};
    TRI_Draw(frame, corners, TRI_TEXTURED, texture);
}
