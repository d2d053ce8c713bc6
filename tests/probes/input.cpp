// A probe for the end-to-end tests: tells on standard output, a line each, every key, character,
// pointer position, button and wheel turn that reaches the effect, as the effect reads them.
// 320 x 200; with FX_ASPECT set, shown at 4:3.
#include "display/ddraw.h"
#include "fxframe.h"
#include "input/input.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 200;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) {
    if (getenv("FX_ASPECT"))
        DDRAW_SetAspect(4, 3);
    printf("ready\n");
    fflush(stdout);
    return 1;
}

static void VIS_TellMouse(void) {
    static int32_t last[4] = {-2, -2, -2, -2};
    int32_t now[4];
    now[0] = MOUSE_Get(&now[1], &now[2], &now[3]);
    if (memcmp(now, last, sizeof now) != 0)
        printf("mouse %ld %ld %ld buttons %ld\n", (long)now[0], (long)now[1], (long)now[2],
               (long)now[3]);
    memcpy(last, now, sizeof now);
    if (int32_t turned = MOUSE_Wheel())
        printf("wheel %ld\n", (long)turned);
}

void VIS_Frame(uint8_t *buffer, float) {
    memset(buffer, 200, (size_t)VIS_Width * VIS_Height); // something lit, for the tests to see
    for (int32_t key = 0; key < 256; key++) {
        if (KEY_Pressed(key))
            printf("pressed %ld down %ld\n", (long)key, (long)KEY_Down(key));
        if (KEY_Released(key))
            printf("released %ld\n", (long)key);
    }
    for (int32_t c; (c = KEY_Char());)
        printf("char %ld\n", (long)c);
    VIS_TellMouse();
    fflush(stdout);
}

void VIS_Shutdown(void) {}
