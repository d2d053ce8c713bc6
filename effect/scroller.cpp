// Scroller: the kit's text in 8 bits. A sine scroller in a font sheet of our own over a starfield,
// behind both raster bars made in the palette: each pair of the background's rows has a palette
// entry of its own, and the bars are written into those entries every frame.
#include "fxframe.h"

#include <math.h>
#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

#define ROWS_FIRST 136 // entries 136..255: the background, two rows an entry
#define STARS 120
#define STAR_FIRST 100 // entries 100..103: the stars' four brightnesses

static const char Message[] =
    "HELLO FROM FXFRAME!   A SINE SCROLLER IN A FONT SHEET OF OUR OWN, DRAWN WITH TEXT_DRAW,  "
    "STARS AND RASTER BARS IN THE PALETTE...   GREETINGS TO EVERY DEMO MAKER!        ";

static FX_Font *Font;
static FX_Frame Strip; // the line of text, drawn flat, then bent into the frame column by column
static uint32_t Sheet[256];

int32_t VIS_Init(uint8_t *) {
    static uint8_t pixels[256 * 120]; // read again for the sheet's colours: the letters' entries
    Font = TEXT_Load("effect/scroller/font.pcx");
    return Font && PIC_LoadSized("effect/scroller/font.pcx", pixels, 256, 120, Sheet) &&
           FX_FrameNew(&Strip, VIS_Width, TEXT_Height(Font), 8, 0);
}

// Three bars bobbing on sines, each a ramp up and down in its colour, over a dark blue.
static void SCROLL_Palette(float seconds) {
    uint32_t table[256];
    memcpy(table, Sheet, sizeof table);
    for (int32_t i = 0; i < 4; i++)
        table[STAR_FIRST + i] = 0xFF000000u | (uint32_t)(80 + 58 * i) * 0x010101u;
    static const uint32_t hues[3] = {0xFF4040, 0x40FF80, 0x4080FF};
    for (int32_t e = 0; e < 120; e++) {
        float r = 4, g = 6, b = 24;
        for (int32_t k = 0; k < 3; k++) {
            float centre = 60 + 45 * sinf(seconds * 1.7f + k * 2.1f);
            float d = fabsf(e - centre), lit = d < 8 ? 1 - d / 8 : 0;
            r += lit * (hues[k] >> 16 & 255), g += lit * (hues[k] >> 8 & 255), b += lit * (hues[k] & 255);
        }
        table[ROWS_FIRST + e] = 0xFF000000u | (uint32_t)fminf(r, 255) << 16 |
                                (uint32_t)fminf(g, 255) << 8 | (uint32_t)fminf(b, 255);
    }
    PAL_SetPalette(table);
}

// Stars on three layers, drifting left at their own speeds; where they are depends on time alone.
static void SCROLL_Stars(FX_Frame *frame, float seconds) {
    uint32_t seed = 12345;
    for (int32_t i = 0; i < STARS; i++) {
        seed = seed * 1103515245u + 12345u;
        float x0 = (float)(seed >> 8 & 1023) / 1024 * VIS_Width;
        seed = seed * 1103515245u + 12345u;
        int32_t y = (int32_t)((seed >> 8) % (uint32_t)VIS_Height), layer = i % 3;
        float x = fmodf(x0 - seconds * (20 + 40 * layer), (float)VIS_Width);
        DRAW_Pixel(frame, (int32_t)(x < 0 ? x + VIS_Width : x), y, STAR_FIRST + layer + (layer == 2));
    }
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    FX_Frame frame = FX_FrameOf(buffer);
    for (int32_t y = 0; y < VIS_Height; y++)
        DRAW_Rect(&frame, 0, y, VIS_Width, 1, ROWS_FIRST + y / 2, 1);
    SCROLL_Stars(&frame, seconds);
    // The text moves 70 pixels a second, round the message and again.
    int32_t length = TEXT_Width(Font, Message), at = (int32_t)(seconds * 70) % length;
    DRAW_Clear(&Strip, 0);
    TEXT_Draw(&Strip, Font, -at, 0, Message, 0);
    TEXT_Draw(&Strip, Font, length - at, 0, Message, 0);
    for (int32_t x = 0; x < VIS_Width; x++) {
        int32_t top = 120 + (int32_t)(40 * sinf(x * 0.025f + seconds * 2.5f));
        for (int32_t y = 0; y < Strip.height; y++) {
            uint32_t p = DRAW_GetPixel(&Strip, x, y);
            if (p)
                DRAW_Pixel(&frame, x, top + y, p);
        }
    }
    TEXT_Draw(&frame, NULL, 4, VIS_Height - 10, "fxframe kit: TEXT_Load, TEXT_Draw", 103);
    SCROLL_Palette(seconds);
}

void VIS_Shutdown(void) {
    TEXT_Free(Font);
    Font = NULL;
    FX_FrameFree(&Strip);
}
