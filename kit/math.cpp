// Vectors and 4 x 4 matrices for the kit's 3D: m[row * 4 + column], turning column vectors.
#include "fxframe.h"

#include <math.h>

FX_Vec3 M3D_Vec3(float x, float y, float z) { return FX_Vec3{x, y, z}; }
FX_Vec3 M3D_Add(FX_Vec3 a, FX_Vec3 b) { return FX_Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
FX_Vec3 M3D_Sub(FX_Vec3 a, FX_Vec3 b) { return FX_Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
FX_Vec3 M3D_Scale(FX_Vec3 a, float s) { return FX_Vec3{a.x * s, a.y * s, a.z * s}; }
float M3D_Dot(FX_Vec3 a, FX_Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

FX_Vec3 M3D_Cross(FX_Vec3 a, FX_Vec3 b) {
    return FX_Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero-length vector comes back unchanged instead of dividing by zero; for example, (3, 4, 0)
// has length 5 and becomes (0.6, 0.8, 0).
FX_Vec3 M3D_Normalize(FX_Vec3 a) {
    float length = sqrtf(M3D_Dot(a, a));
    return length > 0 ? M3D_Scale(a, 1.0f / length) : a;
}

FX_Mat4 M3D_Identity(void) {
    FX_Mat4 m = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    return m;
}

// Each entry is a row of a times a column of b, so for column vectors Multiply(a, b) turns by b
// first and then by a.
FX_Mat4 M3D_Multiply(FX_Mat4 a, FX_Mat4 b) {
    FX_Mat4 m;
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) {
            float sum = 0;
            for (int k = 0; k < 4; k++)
                sum += a.m[row * 4 + k] * b.m[k * 4 + col];
            m.m[row * 4 + col] = sum;
        }
    return m;
}

// The offsets go in the last column, which M3D_Apply adds as the point's implied fourth coordinate
// of 1.
FX_Mat4 M3D_Translate(float x, float y, float z) {
    FX_Mat4 m = M3D_Identity();
    m.m[3] = x;
    m.m[7] = y;
    m.m[11] = z;
    return m;
}

// The axis is normalised first, so its length does not matter; for example, axis (0, 0, 1) and
// radians pi/2 give the rows (0, -1) and (1, 0), turning (1, 0, 0) to (0, 1, 0).
FX_Mat4 M3D_Rotate(FX_Vec3 axis, float radians) {
    FX_Vec3 n = M3D_Normalize(axis);
    float c = cosf(radians), s = sinf(radians), k = 1 - c;
    FX_Mat4 m = {{n.x * n.x * k + c, n.x * n.y * k - n.z * s, n.x * n.z * k + n.y * s, 0,
                  n.y * n.x * k + n.z * s, n.y * n.y * k + c, n.y * n.z * k - n.x * s, 0,
                  n.z * n.x * k - n.y * s, n.z * n.y * k + n.x * s, n.z * n.z * k + c, 0,
                  0, 0, 0, 1}};
    return m;
}

// Clip space as OpenGL has it: -w <= z <= w between the planes, w the distance along the view.
FX_Mat4 M3D_Perspective(float fovY, float aspect, float zNear, float zFar) {
    // f is the cotangent of half the field, so fovY = pi/2 gives f = 1; the last row makes w = -z,
    // and a point at z = -zNear lands at clip z = -zNear = -w.
    float f = 1.0f / tanf(fovY / 2);
    FX_Mat4 m = {{f / aspect, 0, 0, 0, 0, f, 0, 0,
                  0, 0, (zFar + zNear) / (zNear - zFar), 2 * zFar * zNear / (zNear - zFar),
                  0, 0, -1, 0}};
    return m;
}

// s is the side, u an up square to it, and f the forward direction; the third row is -f, so the
// view looks down -z, and the last column carries the eye to the origin.
FX_Mat4 M3D_LookAt(FX_Vec3 eye, FX_Vec3 at, FX_Vec3 up) {
    FX_Vec3 f = M3D_Normalize(M3D_Sub(at, eye));
    FX_Vec3 s = M3D_Normalize(M3D_Cross(f, up));
    FX_Vec3 u = M3D_Cross(s, f);
    FX_Mat4 m = {{s.x, s.y, s.z, -M3D_Dot(s, eye), u.x, u.y, u.z, -M3D_Dot(u, eye),
                  -f.x, -f.y, -f.z, M3D_Dot(f, eye), 0, 0, 0, 1}};
    return m;
}

void M3D_Apply(const FX_Mat4 *m, FX_Vec3 p, float out[4]) {
    if (!out)
        return;
    if (!m) { // no matrix: the point as it is, as the identity gives it
        out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = 1;
        return;
    }
    // The point is taken with w = 1 and out[3] is left undivided, for the caller's clipping and
    // perspective.
    for (int row = 0; row < 4; row++)
        out[row] = m->m[row * 4] * p.x + m->m[row * 4 + 1] * p.y + m->m[row * 4 + 2] * p.z +
                   m->m[row * 4 + 3];
}

// Only the upper 3 x 3 block is used, so translation never moves a direction.
FX_Vec3 M3D_Turn(const FX_Mat4 *m, FX_Vec3 d) {
    if (!m)
        return d; // no matrix: the direction as the identity turns it
    return FX_Vec3{m->m[0] * d.x + m->m[1] * d.y + m->m[2] * d.z,
                   m->m[4] * d.x + m->m[5] * d.y + m->m[6] * d.z,
                   m->m[8] * d.x + m->m[9] * d.y + m->m[10] * d.z};
}
