// The kit's 3D against rays cast through each pixel: perspective-correct texturing of a plane, a
// triangle cut by the near plane, faces turned away, and the matrices that take a point there.
#include "fxframe.h"
#include "kit/kit.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

static const int W = 64, H = 48;
static const float Fov = 1.0f, Near = 0.5f;

// The camera: at the origin looking down -z, the frame W x H.
static FX_Mat4 Camera() { return M3D_Perspective(Fov, (float)W / H, Near, 100.0f); }

// The ray through the centre of pixel (x, y), as a direction with z = -1.
static FX_Vec3 Ray(int x, int y) {
    float t = tanf(Fov / 2);
    return M3D_Vec3(((x + 0.5f) / W * 2 - 1) * t * W / H, (1 - (y + 0.5f) / H * 2) * t, -1);
}

TEST(Kit3D, TheMatricesTakeAPointWhereTheRayGoes) {
    FX_Mat4 m = M3D_Multiply(Camera(), M3D_LookAt(M3D_Vec3(0, 0, 5), M3D_Vec3(0, 0, 0),
                                                  M3D_Vec3(0, 1, 0)));
    float out[4];
    M3D_Apply(&m, M3D_Vec3(0, 0, 0), out); // straight ahead: the centre, 5 away
    EXPECT_NEAR(out[0] / out[3], 0, 1e-6);
    EXPECT_NEAR(out[1] / out[3], 0, 1e-6);
    EXPECT_NEAR(out[3], 5, 1e-5);
    M3D_Apply(&m, M3D_Vec3(0, 5 * tanf(Fov / 2), 0), out); // on the top edge of the view
    EXPECT_NEAR(out[1] / out[3], 1, 1e-5);
    FX_Mat4 turn = M3D_Rotate(M3D_Vec3(0, 0, 2), 1.5707964f); // x onto y
    FX_Vec3 d = M3D_Turn(&turn, M3D_Vec3(1, 0, 0));
    EXPECT_NEAR(d.x, 0, 1e-6);
    EXPECT_NEAR(d.y, 1, 1e-6);
    FX_Mat4 back = M3D_Multiply(M3D_Rotate(M3D_Vec3(0, 0, 1), -1.5707964f), turn);
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(back.m[i], M3D_Identity().m[i], 1e-6) << i;
}

TEST(Kit3D, ATexturedPlaneInPerspectiveMatchesRaysCastAtIt) {
    // A floor quad seen at a slant, its texture a unique code per texel: each pixel drawn must
    // show the texel the ray through its centre meets, to within one texel.
    const int T = 32;
    FX_Frame tex, frame;
    ASSERT_EQ(FX_FrameNew(&tex, T, T, 32, 0), 1);
    ASSERT_EQ(FX_FrameNew(&frame, W, H, 32, 1), 1);
    for (int v = 0; v < T; v++)
        for (int u = 0; u < T; u++)
            DRAW_Pixel(&tex, u, v, (uint32_t)(0x10000 | u << 8 | v));
    // The plane y = -1, from x -2..2, z -1.5..-12, u across and v into the distance.
    FX_MeshVertex quad[4] = {{-2, -1, -1.5f, 0, 0, 0xFFFFFF}, {2, -1, -1.5f, 1, 0, 0xFFFFFF},
                             {2, -1, -12, 1, 1, 0xFFFFFF}, {-2, -1, -12, 0, 1, 0xFFFFFF}};
    int32_t faces[6] = {0, 1, 2, 0, 2, 3};
    FX_Mat4 m = Camera();
    DRAW_ClearDepth(&frame);
    EXPECT_EQ(DRAW_Mesh(&frame, quad, 4, faces, 6, &m, &tex), 2);
    int drawn = 0, checked = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            uint32_t p = DRAW_GetPixel(&frame, x, y);
            FX_Vec3 r = Ray(x, y);
            float t = r.y < 0 ? -1 / r.y : -1; // where the ray meets y = -1
            float px = r.x * t, pz = r.z * t;
            bool inside = t > 0 && px > -2 && px < 2 && pz < -1.5f && pz > -12;
            float u = (px + 2) / 4 * T, v = (-1.5f - pz) / 10.5f * T;
            drawn += p != 0;
            if (!p || !inside)
                continue;
            checked++;
            int tu = (int)(p >> 8 & 255), tv = (int)(p & 255);
            EXPECT_LE(fabsf(tu + 0.5f - u), 1.0f) << "pixel " << x << "," << y;
            EXPECT_LE(fabsf(tv + 0.5f - v), 1.0f) << "pixel " << x << "," << y;
        }
    EXPECT_GT(checked, W * H / 4); // the floor fills much of the frame
    EXPECT_LE(drawn - checked, W + H); // the rest along its edges only
    FX_FrameFree(&tex);
    FX_FrameFree(&frame);
}

// Whether the ray through pixel (x, y) meets the triangle beyond the near plane.
static bool Hits(int x, int y, const FX_MeshVertex *c, float *margin) {
    FX_Vec3 d = Ray(x, y), a = {c[0].x, c[0].y, c[0].z}, b = {c[1].x, c[1].y, c[1].z},
            e = {c[2].x, c[2].y, c[2].z};
    FX_Vec3 e1 = M3D_Sub(b, a), e2 = M3D_Sub(e, a), p = M3D_Cross(d, e2);
    float det = M3D_Dot(e1, p);
    FX_Vec3 s = M3D_Scale(a, -1);
    float u = M3D_Dot(s, p) / det;
    FX_Vec3 q = M3D_Cross(s, e1);
    float v = M3D_Dot(d, q) / det, t = M3D_Dot(e2, q) / det;
    *margin = fminf(fminf(u, v), fminf(1 - u - v, (t * -d.z - Near) * 4));
    return u > 0 && v > 0 && u + v < 1 && t * -d.z > Near;
}

TEST(Kit3D, ATriangleThroughTheNearPlaneIsCutThere) {
    // One corner behind the camera, two ahead: drawn exactly where the rays meet it beyond the
    // near plane (pixels within a hair of an edge aside).
    FX_MeshVertex tri[3] = {{-1, -0.8f, -4, 0, 0, 0xFF0000}, {1.5f, -0.6f, -3, 0, 0, 0xFF0000},
                            {0.2f, 0.3f, 2, 0, 0, 0xFF0000}};
    int32_t face[3] = {0, 2, 1}; // counter-clockwise as seen
    FX_Frame frame;
    ASSERT_EQ(FX_FrameNew(&frame, W, H, 32, 0), 1);
    FX_Mat4 m = Camera();
    ASSERT_EQ(DRAW_Mesh(&frame, tri, 3, face, 3, &m, NULL), 1);
    int drawn = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float margin;
            bool hit = Hits(x, y, tri, &margin);
            bool p = DRAW_GetPixel(&frame, x, y) != 0;
            drawn += p;
            if (fabsf(margin) > 0.02f) {
                EXPECT_EQ(p, hit) << "pixel " << x << "," << y << " margin " << margin;
            }
        }
    EXPECT_GT(drawn, 100);
    // The same triangle wound the other way faces away: nothing drawn.
    DRAW_Clear(&frame, 0);
    int32_t away[3] = {0, 1, 2};
    EXPECT_EQ(DRAW_Mesh(&frame, tri, 3, away, 3, &m, NULL), 0);
    EXPECT_EQ(DRAW_GetPixel(&frame, W / 2, H - 5), 0u);
    // Indices outside the corners refuse their triangle alone.
    int32_t bad[6] = {0, 2, 3, 0, 2, 1};
    EXPECT_EQ(DRAW_Mesh(&frame, tri, 3, bad, 6, &m, NULL), 1);
    int32_t negative[3] = {0, 2, -1};
    EXPECT_EQ(DRAW_Mesh(&frame, tri, 3, negative, 3, &m, NULL), 0);
    FX_FrameFree(&frame);
}

TEST(Kit3D, AMeshAllBehindTheCameraDrawsNothing) {
    FX_MeshVertex tri[3] = {{-1, 0, 3, 0, 0, 0xFF}, {1, 0, 3, 0, 0, 0xFF}, {0, 1, 3, 0, 0, 0xFF}};
    int32_t face[3] = {0, 1, 2};
    FX_Frame frame;
    ASSERT_EQ(FX_FrameNew(&frame, W, H, 8, 0), 1);
    FX_Mat4 m = Camera();
    EXPECT_EQ(DRAW_Mesh(&frame, tri, 3, face, 3, &m, NULL), 0);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            ASSERT_EQ(DRAW_GetPixel(&frame, x, y), 0u);
    FX_FrameFree(&frame);
}

// A floor going away steeply (its far edge `far` times the near one's distance; at 1, level) with
// the texture many times over, and a turned cube in front; lit, the corners of many colours over a
// white texture. Drawn into f with its depth, where it has a buffer.
static void DrawScene(FX_Frame *f, const FX_Frame *tex, const FX_Frame *white, float far,
                      float turn, bool lit) {
    const int FW = f->width, FH = f->height;
    DRAW_Clear(f, 0);
    if (f->depthBuffer)
        DRAW_ClearDepth(f);
    uint32_t k[4] = {0x30FF80, 0xFF4020, 0x2060FF, 0xFFFFFF};
    for (uint32_t &one : k)
        one = lit ? one : 0xFFFFFF;
    FX_Vertex c[4] = {{0, 0, 0.5f, far, 0, 0, k[0]}, {(float)FW, 0, 0.5f, far, 7, 0, k[1]},
                      {(float)FW, (float)FH, 0.1f, 1, 7, 5, k[2]}, {0, (float)FH, 0.1f, 1, 0, 5, k[3]}};
    const FX_Frame *t = lit ? white : tex;
    DRAW_TexturedTriangle(f, &c[0], &c[1], &c[2], t);
    DRAW_TexturedTriangle(f, &c[0], &c[2], &c[3], t);
    FX_MeshVertex corners[8];
    for (int i = 0; i < 8; i++)
        corners[i] = {(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f,
                      (float)(i & 1) * 3, (float)(i >> 1 & 1) * 3,
                      lit ? 0x102030u * (uint32_t)(i + 1) : 0xFFFFFFu};
    int32_t faces[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                         2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    FX_Mat4 m = M3D_Multiply(M3D_Perspective(1.2f, (float)FW / FH, 0.3f, 50),
                             M3D_Multiply(M3D_Translate(0, 0, -2.6f),
                                          M3D_Rotate(M3D_Vec3(0.4f, 1, 0.2f), turn)));
    DRAW_Mesh(f, corners, 8, faces, 36, &m, t);
}

// A texture whose every texel's colour is its place, and a white one.
struct SceneTextures {
    FX_Frame tex, white;
    SceneTextures() {
        FX_FrameNew(&tex, 256, 256, 32, 0);
        FX_FrameNew(&white, 256, 256, 32, 0);
        for (int v = 0; v < 256; v++)
            for (int u = 0; u < 256; u++)
                DRAW_Pixel(&tex, u, v, (uint32_t)(u << 16 | v << 8 | 0x80));
        DRAW_Clear(&white, 0xFFFFFF);
    }
    ~SceneTextures() {
        FX_FrameFree(&tex);
        FX_FrameFree(&white);
    }
};

// The stepped runs against the exact reference (KIT_SetPath), on floors going away steeply and
// a turning cube: every pixel's texel within one of the exact one (each texel's colour is its
// place), its light within two levels a channel, and the same pixels drawn.
TEST(Kit3D, SteppedPerspectiveStaysWithinATexelOfTheExact) {
    const int FW = 640, FH = 480;
    SceneTextures s;
    FX_Frame exact, stepped;
    ASSERT_EQ(FX_FrameNew(&exact, FW, FH, 32, 1), 1);
    ASSERT_EQ(FX_FrameNew(&stepped, FW, FH, 32, 1), 1);
    for (bool lit : {false, true})
        for (float far : {2.0f, 4.0f, 16.0f})
            for (float turn : {0.3f, 1.1f, 2.5f}) {
                KIT_SetPath(KIT_PATH_EXACT);
                DrawScene(&exact, &s.tex, &s.white, far, turn, lit);
                KIT_SetPath(KIT_PATH_STEPPED);
                DrawScene(&stepped, &s.tex, &s.white, far, turn, lit);
                int worst = 0;
                size_t drawnApart = 0;
                for (int y = 0; y < FH; y++)
                    for (int x = 0; x < FW; x++) {
                        uint32_t a = DRAW_GetPixel(&exact, x, y), b = DRAW_GetPixel(&stepped, x, y);
                        drawnApart += (a == 0) != (b == 0);
                        for (int shift : lit ? std::vector<int>{0, 8, 16} : std::vector<int>{8, 16}) {
                            int d = abs((int)(a >> shift & 255) - (int)(b >> shift & 255));
                            d = lit ? d : (d > 128 ? 256 - d : d); // texels wrap around
                            worst = d > worst ? d : worst;
                        }
                    }
                EXPECT_EQ(drawnApart, 0u) << far << " " << turn << " " << lit;
                EXPECT_LE(worst, lit ? 2 : 1) << "far " << far << ", turn " << turn << ", lit " << lit;
            }
    FX_FrameFree(&exact);
    FX_FrameFree(&stepped);
}

// Where the processor has the vector loop, it draws what the scalar loop draws, to the bit:
// colours and depths, lit or not, level or steep, with a depth buffer and without, at widths
// that leave every length of tail. (Without one, both are the scalar loop.)
TEST(Kit3D, TheVectorStepsDrawWhatTheScalarStepsDraw) {
    SceneTextures s;
    for (int width : {640, 333, 97})
        for (int depth : {1, 0}) {
            FX_Frame vector, scalar;
            ASSERT_EQ(FX_FrameNew(&vector, width, 240, 32, depth), 1);
            ASSERT_EQ(FX_FrameNew(&scalar, width, 240, 32, depth), 1);
            for (bool lit : {false, true})
                for (float far : {1.0f, 4.0f})
                    for (float turn : {0.3f, 2.5f}) {
                        KIT_SetPath(KIT_PATH_STEPPED);
                        DrawScene(&vector, &s.tex, &s.white, far, turn, lit);
                        KIT_SetPath(KIT_PATH_SCALAR);
                        DrawScene(&scalar, &s.tex, &s.white, far, turn, lit);
                        int rowsApart = 0;
                        for (int y = 0; y < 240; y++)
                            rowsApart += memcmp(vector.pixels + (size_t)y * vector.pitch,
                                                scalar.pixels + (size_t)y * scalar.pitch, width * 4) != 0;
                        EXPECT_EQ(rowsApart, 0)
                            << width << " wide, depth " << depth << ", lit " << lit << ", far " << far;
                        if (depth) {
                            EXPECT_EQ(memcmp(vector.depthBuffer, scalar.depthBuffer,
                                             (size_t)width * 240 * sizeof(float)), 0)
                                << width << " wide, lit " << lit << ", far " << far;
                        }
                    }
            KIT_SetPath(KIT_PATH_STEPPED);
            FX_FrameFree(&vector);
            FX_FrameFree(&scalar);
        }
}

// A mesh is drawn by bands of rows over the threads, each band its rows of every triangle in the
// mesh's order: thousands of small triangles overlapping without a depth test (the last drawn
// wins), and with one, the same picture on any count of threads as its triangles drawn one at
// a time.
TEST(Kit3D, AMeshDrawsTheSamePictureOnAnyCountOfThreads) {
    const int FW = 320, FH = 240, N = 3000;
    std::vector<FX_MeshVertex> corners;
    std::vector<int32_t> faces;
    unsigned seed = 12345;
    auto next = [&seed]() { return (float)((seed = seed * 1103515245u + 12345u) >> 8 & 0xFFFF) / 65536.0f; };
    for (int i = 0; i < N; i++) {
        float cx = next() * 3 - 1.5f, cy = next() * 2 - 1, cz = -2 - next() * 3, r = 0.05f + next() * 0.2f;
        uint32_t color = (uint32_t)(next() * 0xFFFFFF);
        for (int k = 0; k < 3; k++) {
            float a = k * 2.0944f; // counter-clockwise: facing the camera
            corners.push_back({cx + r * cosf(a), cy + r * sinf(a), cz, next(), next(), color});
            faces.push_back(3 * i + k);
        }
    }
    FX_Frame tex;
    ASSERT_EQ(FX_FrameNew(&tex, 16, 16, 32, 0), 1);
    for (int v = 0; v < 16; v++)
        for (int u = 0; u < 16; u++)
            DRAW_Pixel(&tex, u, v, (uint32_t)(u * 16 << 16 | v * 16 << 8 | 0x40));
    FX_Mat4 m = M3D_Perspective(1.2f, (float)FW / FH, 0.5f, 50);
    for (bool depth : {false, true}) {
        std::vector<uint32_t> first;
        {
            FX_Frame f;
            ASSERT_EQ(FX_FrameNew(&f, FW, FH, 32, depth ? 1 : 0), 1);
            for (int i = 0; i < N; i++)
                DRAW_Mesh(&f, corners.data(), (int32_t)corners.size(), &faces[3 * i], 3, &m, &tex);
            first.assign((uint32_t *)f.pixels, (uint32_t *)f.pixels + FW * FH);
            FX_FrameFree(&f);
        }
        for (int threads : {1, 2, 3, 7}) {
            PAR_Threads(threads);
            FX_Frame f;
            ASSERT_EQ(FX_FrameNew(&f, FW, FH, 32, depth ? 1 : 0), 1);
            EXPECT_EQ(DRAW_Mesh(&f, corners.data(), (int32_t)corners.size(), faces.data(),
                                (int32_t)faces.size(), &m, &tex),
                      N);
            std::vector<uint32_t> picture((uint32_t *)f.pixels, (uint32_t *)f.pixels + FW * FH);
            EXPECT_TRUE(picture == first) << threads << " threads, depth " << depth;
            FX_FrameFree(&f);
        }
        // Meshes drawn in an effect's bands, four at once, each into a frame of its own.
        struct Band {
            FX_Frame frames[4];
            const FX_MeshVertex *corners;
            const std::vector<int32_t> *faces;
            const FX_Mat4 *m;
            const FX_Frame *tex;
        } band = {{}, corners.data(), &faces, &m, &tex};
        for (FX_Frame &f : band.frames)
            ASSERT_EQ(FX_FrameNew(&f, FW, FH, 32, depth ? 1 : 0), 1);
        PAR_Threads(4);
        PAR_Rows(4, [](int32_t from, int32_t end, void *user) {
            Band *b = (Band *)user;
            for (int32_t i = from; i < end; i++)
                DRAW_Mesh(&b->frames[i], b->corners, 3 * N, b->faces->data(), 3 * N, b->m, b->tex);
        }, &band);
        for (FX_Frame &f : band.frames) {
            EXPECT_TRUE(std::equal(first.begin(), first.end(), (uint32_t *)f.pixels))
                << "a mesh drawn in a band beside others, depth " << depth;
            FX_FrameFree(&f);
        }
        size_t drawn = 0;
        for (uint32_t p : first)
            drawn += p != 0;
        EXPECT_GT(drawn, (size_t)FW * FH / 2); // the triangles cover much of the frame
    }
    PAR_Threads(0);
    FX_FrameFree(&tex);
}
