// The kit's calls, one a second, each into a 160 x 100 frame: the pictures of docs/kit.md, made
// by scripts/build/kit-pictures.sh and held to what the kit draws by the test kit.pictures.
#include "fxframe.h"

#include <math.h>
#include <string.h>

int32_t VIS_Width = 160;
int32_t VIS_Height = 100;
int32_t VIS_Depth = 32;

// Textures built in VIS_Init and freed in VIS_Shutdown; Last holds the previous pass for the
// feedback panel.
static FX_Frame Tex, Sprite, Last;

int32_t VIS_Init(uint8_t *) {
    // Returns 0 if any frame cannot be made; the || stops at the first failure, so later frames
    // are not created.
    if (!FX_FrameNew(&Tex, 32, 32, 32, 0) || !FX_FrameNew(&Sprite, 40, 40, 32, 0) ||
        !FX_FrameNew(&Last, 160, 100, 32, 0))
        return 0;
    // Checkerboard of 8-pixel squares: (8, 0) gives (1 + 0) & 1 = 1, so it is yellow.
    for (int32_t y = 0; y < 32; y++)
        for (int32_t x = 0; x < 32; x++)
            DRAW_Pixel(&Tex, x, y, ((x / 8 + y / 8) & 1) ? 0xF0C040 : 0x3050B0);
    for (int32_t y = 0; y < 40; y++)
        for (int32_t x = 0; x < 40; x++) {
            // Centring on 19.5 makes the disc symmetric over the 40 pixels.
            float d = hypotf(x - 19.5f, y - 19.5f);
            // Alpha fades outward: d = 0 gives 255 and d = 18 gives 255 - 234 = 21; outside the
            // disc it is 0.
            uint32_t alpha = d < 19 ? (uint32_t)(255 - d * 13) : 0;
            // Outside the disc the colour is 0xFF00FF, the key colour that the blit panel passes.
            DRAW_Pixel(&Sprite, x, y, alpha << 24 | (d < 19 ? 0xFF6020u : 0xFF00FFu));
        }
    return 1;
}

static void Cube(FX_Frame *f) {
    static const float p[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    FX_MeshVertex v[8];
    // Bits 0, 1 and 2 of the index pick full or dim red, green and blue, so vertex 5 is 0xFF40FF.
    for (int i = 0; i < 8; i++)
        v[i] = FX_MeshVertex{p[i][0], p[i][1], p[i][2], 0, 0,
                             (i & 1 ? 0xFF0000u : 0x400000u) | (i & 2 ? 0xFF00u : 0x4000u) |
                                 (i & 4 ? 0xFFu : 0x40u)};
    // Thirty-six indices make twelve triangles, two for each of the cube's six faces.
    static const int32_t faces[36] = {4, 5, 6, 4, 6, 7, 1, 0, 3, 1, 3, 2, 5, 1, 2, 5, 2, 6,
                                      0, 4, 7, 0, 7, 3, 7, 6, 2, 7, 2, 3, 0, 1, 5, 0, 5, 4};
    // Rotation, camera and perspective are folded into one matrix; the aspect of 1.6 is 160 / 100.
    FX_Mat4 m = M3D_Multiply(
        M3D_Perspective(0.9f, 1.6f, 0.5f, 20),
        M3D_Multiply(M3D_LookAt(M3D_Vec3(2.5f, 2, 3.5f), M3D_Vec3(0, 0, 0), M3D_Vec3(0, 1, 0)),
                     M3D_Rotate(M3D_Vec3(0, 1, 0), 0.4f)));
    DRAW_Mesh(f, v, 8, faces, 36, &m, NULL);
}

static void Panel(FX_Frame *f, int32_t n) {
    FX_Vertex a = {20, 10, 0, 1, 0, 0, 0xFF4040}, b = {140, 30, 0, 1, 1, 0, 0x40FF40},
              c = {60, 92, 0, 1, 0, 1, 0x4040FF};
    switch (n) {
    case 0:
        // Twelve spokes 0.5236 rad apart; each step dims red and green by 0x10, so i = 3 gives
        // 0xCFCFFF.
        for (int32_t i = 0; i < 12; i++)
            DRAW_Line(f, 80, 50, 80 + 70 * cosf(i * 0.5236f), 50 + 45 * sinf(i * 0.5236f),
                      0xFFFFFF - 0x101000u * (uint32_t)i);
        break;
    case 1:
        DRAW_Rect(f, 10, 10, 70, 50, 0x30A0FF, 1);
        DRAW_Rect(f, 60, 35, 90, 55, 0xFFC040, 0);
        break;
    case 2:
        DRAW_Circle(f, 55, 50, 35, 0xFF6040, 1);
        DRAW_Circle(f, 115, 50, 30, 0x60FF80, 0);
        break;
    case 3:
        DRAW_FlatTriangle(f, &a, &b, &c);
        break;
    case 4:
        DRAW_GouraudTriangle(f, &a, &b, &c);
        break;
    case 5: { // a floor in perspective: far corners with a larger w
        // The far corners have w = 4 against 1 for the near ones, so the texture shrinks with
        // distance.
        FX_Vertex q[4] = {{10, 95, 0, 1, 0, 2, 0xFFFFFF}, {150, 95, 0, 1, 2, 2, 0xFFFFFF},
                          {110, 20, 0, 4, 2, 0, 0xFFFFFF}, {50, 20, 0, 4, 0, 0, 0xFFFFFF}};
        DRAW_TexturedTriangle(f, &q[0], &q[1], &q[2], &Tex);
        DRAW_TexturedTriangle(f, &q[0], &q[2], &q[3], &Tex);
        break;
    }
    case 6:
        Cube(f);
        break;
    case 7: {
        DRAW_Rect(f, 0, 50, 160, 50, 0x406080, 1);
        static const int32_t modes[4] = {DRAW_COPY, DRAW_KEY, DRAW_ADD, DRAW_ALPHA};
        for (int32_t i = 0; i < 4; i++)
            DRAW_Blit(f, 0 + i * 40, 30, &Sprite, modes[i], 0xFF00FF);
        break;
    }
    case 8:
        DRAW_RotoZoom(f, 80, 50, &Tex, 0.5f, 2.2f, DRAW_COPY, 0);
        break;
    case 9:
        Panel(f, 1);
        DRAW_BoxBlur(f, 4);
        break;
    case 10: // the lines fed back into themselves a few times, turned and faded
        // Clearing Last every frame makes the picture depend only on the six passes drawn here.
        DRAW_Clear(&Last, 0);
        for (int32_t i = 0; i < 6; i++) {
            DRAW_Feedback(f, &Last, 0.9f, 0.15f, 0.8f);
            DRAW_Line(f, 40, 50, 120, 50, 0xFFFFFF);
            // Copies pitch * height bytes, so Last must match f's layout; both are 160 x 100 at 32
            // bits.
            memcpy(Last.pixels, f->pixels, (size_t)Last.pitch * Last.height);
        }
        break;
    case 11:
        TEXT_Draw(f, NULL, 8, 8, "TEXT_Draw, the built-in font:\nproportional, clipped, in any\ncolour", 0xFFFFFF);
        TEXT_Draw(f, NULL, 100, 80, "off the edge ->", 0xFFC040);
        break;
    default: {
        uint32_t table[256];
        DRAW_Gradient(table, 0, 127, 0x000020, 0xFF8000);
        DRAW_Gradient(table, 128, 255, 0xFF8000, 0xFFFFE0);
        for (int32_t x = 0; x < 160; x++)
            DRAW_Rect(f, x, 0, 1, 100, table[x * 255 / 159] & 0xFFFFFF, 1);
        break;
    }
    }
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    FX_Frame f = FX_FrameOf(buffer);
    DRAW_Clear(&f, 0x101018);
    // Truncating the time picks one panel per whole second; from second 12 on, the default
    // gradient panel is drawn.
    Panel(&f, (int32_t)seconds);
}

void VIS_Shutdown(void) {
    FX_FrameFree(&Tex);
    FX_FrameFree(&Sprite);
    FX_FrameFree(&Last);
}
