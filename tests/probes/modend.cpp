// A probe for the tests: plays the beat's module from 29.5 s, 1.2 s before its end, and tells on
// standard output when its player reaches the last row, when the music is past its end, and
// when its shutdown has stopped the music.
#include "fxframe.h"
#include "sound/sound.h"

#include <stdio.h>
#include <string.h>

int32_t VIS_Width = 64;
int32_t VIS_Height = 48;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) {
    if (!SND_Play("../effect/beat/tune.mod"))
        return 0;
    SND_Seek(29.5);
    printf("playing\n");
    fflush(stdout);
    return 1;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    static int32_t lastRow, ended;
    int32_t order = 0, row = 0;
    SND_Position(&order, &row);
    if (order == 3 && row == 63 && !lastRow)
        printf("last row at %.2f s\n", seconds), lastRow = 1;
    if (seconds > 31.0f && !ended)
        printf("past the end at %.2f s\n", seconds), ended = 1;
    fflush(stdout);
    memset(buffer, 200, (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) {
    SND_Stop();
    printf("stopped\n");
    fflush(stdout);
}
