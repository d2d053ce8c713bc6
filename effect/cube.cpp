// Cube: the kit's 3D at 640 x 480 in 32 bits. A textured cube, lit from above left, in a depth
// buffer, turning a quarter on each beat of the beat effect's tune (125 beats a minute), over a
// sky drawn in bands on every core.
#include "fxframe.h"

#include <math.h>

int32_t VIS_Width = 640;
int32_t VIS_Height = 480;
int32_t VIS_Depth = 32;

#define BEAT 0.48f // seconds: 4 rows of 0.12 s
#define TEX 64

static FX_Frame Texture;
static float Depths[640 * 480];
static FX_MeshVertex Corners[24];
static int32_t Faces[36];
static const FX_Vec3 Normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

// A tile of our own: rings in a frame, warm on cool.
static void CUBE_Paint(void) {
    for (int32_t y = 0; y < TEX; y++)
        for (int32_t x = 0; x < TEX; x++) {
            float d = sqrtf((float)((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f)));
            int32_t ring = (int32_t)(d / 5) & 1, edge = x < 4 || y < 4 || x >= TEX - 4 || y >= TEX - 4;
            uint32_t c = edge ? 0xF0E0C0 : ring ? 0xE05A28 : 0x285080 + (uint32_t)x;
            DRAW_Pixel(&Texture, x, y, c);
        }
}

// Six faces of four corners, each wound counter-clockwise seen from outside.
static void CUBE_Build(void) {
    for (int32_t f = 0; f < 6; f++) {
        FX_Vec3 n = Normals[f];
        FX_Vec3 u = fabsf(n.y) > 0.5f ? M3D_Vec3(1, 0, 0) : M3D_Vec3(0, 1, 0);
        FX_Vec3 s = M3D_Cross(u, n), t = M3D_Cross(n, s); // s right, t up, seen from outside
        static const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int32_t k = 0; k < 4; k++) {
            FX_Vec3 p = M3D_Add(n, M3D_Add(M3D_Scale(s, corner[k][0]), M3D_Scale(t, corner[k][1])));
            Corners[f * 4 + k] = FX_MeshVertex{p.x, p.y, p.z, (corner[k][0] + 1) / 2,
                                               (1 - corner[k][1]) / 2, 0xFFFFFF};
        }
        static const int32_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int32_t k = 0; k < 6; k++)
            Faces[f * 6 + k] = f * 4 + order[k];
    }
}

int32_t VIS_Init(uint8_t *) {
    if (!FX_FrameNew(&Texture, TEX, TEX, 32, 0))
        return 0;
    CUBE_Paint();
    CUBE_Build();
    return SND_Play("effect/beat/tune.mod");
}

struct Sky {
    FX_Frame *frame;
    float seconds;
};

static void CUBE_Sky(int32_t first, int32_t end, void *user) {
    Sky *sky = (Sky *)user;
    for (int32_t y = first; y < end; y++) {
        float t = (float)y / sky->frame->height;
        uint32_t r = (uint32_t)(20 + 40 * t), g = (uint32_t)(24 + 30 * t);
        uint32_t b = (uint32_t)(60 + 60 * t + 20 * sinf(y * 0.05f + sky->seconds));
        DRAW_Rect(sky->frame, 0, y, sky->frame->width, 1, r << 16 | g << 8 | b, 1);
    }
}

// The turn: a quarter at each beat, eased over the first half of it.
static float CUBE_Turn(float seconds) {
    float beats = seconds / BEAT, whole = floorf(beats), part = (beats - whole) * 2;
    part = part > 1 ? 1 : part;
    return (whole + part * part * (3 - 2 * part)) * 1.5707964f;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    FX_Frame frame = FX_FrameOf(buffer);
    frame.depthBuffer = Depths;
    Sky sky = {&frame, seconds};
    PAR_Rows(frame.height, CUBE_Sky, &sky);
    DRAW_ClearDepth(&frame);
    FX_Mat4 model = M3D_Multiply(M3D_Rotate(M3D_Vec3(0.3f, 1, 0), CUBE_Turn(seconds)),
                                 M3D_Rotate(M3D_Vec3(1, 0, 0), 0.25f * sinf(seconds)));
    FX_Mat4 view = M3D_LookAt(M3D_Vec3(1.9f, 2.2f, 3.9f), M3D_Vec3(0, 0, 0), M3D_Vec3(0, 1, 0));
    FX_Mat4 all = M3D_Multiply(M3D_Perspective(0.9f, (float)VIS_Width / VIS_Height, 0.5f, 50),
                               M3D_Multiply(view, model));
    FX_Vec3 light = M3D_Normalize(M3D_Vec3(-0.5f, 0.8f, 0.6f));
    for (int32_t f = 0; f < 6; f++) {
        float lit = M3D_Dot(M3D_Turn(&model, Normals[f]), light);
        uint32_t level = (uint32_t)(70 + 185 * (lit > 0 ? lit : 0));
        for (int32_t k = 0; k < 4; k++)
            Corners[f * 4 + k].color = level * 0x010101u;
    }
    DRAW_Mesh(&frame, Corners, 24, Faces, 36, &all, &Texture);
    TEXT_Draw(&frame, NULL, 8, VIS_Height - 14, "fxframe kit: DRAW_Mesh, a depth buffer, PAR_Rows",
              0xC0C8D0);
}

void VIS_Shutdown(void) { FX_FrameFree(&Texture); }
