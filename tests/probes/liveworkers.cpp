// A live effect that draws its frame in bands over every core (PAR_Rows), each band slow enough
// that a worker takes some; a band on a worker does what the line after BREAK says (the tests
// put a crash, a deep recursion or an endless loop there). Says once that a worker drew a band.
#include "fxframe.h"

#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static pthread_t Main;
static volatile int Told;

static int Deep(int n) {
    volatile char pad[4096];
    pad[0] = (char)n;
    return Deep(n + 1) + pad[0];
}

static void Band(int32_t first, int32_t end, void *buffer) {
    usleep(2000);
    if (!pthread_equal(pthread_self(), Main)) {
        if (!Told)
            Told = 1, fprintf(stderr, "a worker drew a band\n");
        // BREAK
    }
    for (int32_t y = first; y < end; y++)
        memset((uint8_t *)buffer + y * VIS_Width, 120, (size_t)VIS_Width);
}

int32_t VIS_Init(uint8_t *) {
    Main = pthread_self();
    (void)Deep;
    return 1;
}

void VIS_Frame(uint8_t *buffer, float) {
    // FRAME
    PAR_Rows(VIS_Height, Band, buffer);
}

void VIS_Shutdown(void) {}
