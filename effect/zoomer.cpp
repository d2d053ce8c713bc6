// Zoomer: a texture turned and zoomed over a 320 x 200 frame shown at 4:3, as on a PC of old.
// The texture is a PCX built into the program; the mouse moves the centre, the wheel zooms, the
// arrow keys turn it, and a click or Enter jumps the zoom back.
#include "fxframe.h"

#include <math.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 200;
int32_t VIS_Depth = 8;

static uint8_t Texture[256 * 256];
static float Turn;     // radians the keys have added
static float Zoom = 1; // the wheel's factor

int32_t VIS_Init(uint8_t *) {
    DDRAW_SetAspect(4, 3);
    uint32_t palette[256];
    if (!PIC_LoadSized("effect/zoomer/texture.pcx", Texture, 256, 256, palette))
        return 0; // the box says why
    PAL_SetPalette(palette);
    return 1;
}

// What the user did since the last frame.
static void Steer(float *centreX, float *centreY) {
    Turn += (KEY_Down(KEY_RIGHT) - KEY_Down(KEY_LEFT)) * 0.03f;
    for (int32_t n = MOUSE_Wheel(); n > 0; n--)
        Zoom *= 0.9f;
    for (int32_t n = MOUSE_Wheel(); n < 0; n++)
        Zoom /= 0.9f;
    int32_t x, y, buttons;
    if (MOUSE_Get(&x, &y, &buttons)) {
        *centreX = (float)x;
        *centreY = (float)y;
    }
    if ((buttons & MOUSE_LEFT) || KEY_Pressed(KEY_ENTER))
        Zoom = 1;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    float centreX = 160 + 60 * sinf(seconds * 0.7f), centreY = 100 + 40 * cosf(seconds * 0.5f);
    Steer(&centreX, &centreY);
    float angle = seconds * 0.4f + Turn;
    float scale = Zoom * (1.2f + 0.6f * sinf(seconds * 0.9f));
    // One step across and one down in texture space: the frame turned and scaled.
    float dux = cosf(angle) * scale, duy = sinf(angle) * scale;
    for (int32_t y = 0; y < VIS_Height; y++) {
        float u = (0 - centreX) * dux - (y - centreY) * duy + 128;
        float v = (0 - centreX) * duy + (y - centreY) * dux + 128;
        uint8_t *row = buffer + y * VIS_Width;
        for (int32_t x = 0; x < VIS_Width; x++, u += dux, v += duy)
            row[x] = Texture[((int32_t)floorf(v) & 255) << 8 | ((int32_t)floorf(u) & 255)];
    }
}

void VIS_Shutdown(void) {}
