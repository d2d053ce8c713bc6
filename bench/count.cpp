// Runs one conversion many times over, for callgrind to count its instructions per pixel:
//   count portable|sdl WIDTH HEIGHT FRAMES
#include "bench/benches.h"

#include "frame/convert.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

int main(int argc, char **argv) {
    // Any count of arguments other than four leaves w, h and frames at 0, which fails the check
    // below.
    int w = argc == 5 ? atoi(argv[2]) : 0, h = argc == 5 ? atoi(argv[3]) : 0;
    int frames = argc == 5 ? atoi(argv[4]) : 0;
    bool sdl = argc == 5 && !strcmp(argv[1], "sdl");
    // With w already 0 when argc is not 5, the || stops before strcmp reads argv[1].
    if (w <= 0 || h <= 0 || frames <= 0 || (!sdl && strcmp(argv[1], "portable"))) {
        fprintf(stderr, "usage: count portable|sdl WIDTH HEIGHT FRAMES\n");
        return 2;
    }
    // The product is taken in size_t, so a large frame's count does not overflow int.
    std::vector<uint8_t> indices((size_t)w * h);
    std::vector<uint32_t> pixels(indices.size());
    uint32_t palette[256];
    for (size_t i = 0; i < indices.size(); i++)
        indices[i] = (uint8_t)(i * 131 + i / 7);
    for (uint32_t i = 0; i < 256; i++)
        palette[i] = 0xFF000000u | i * 0x010203u;
    // Both surfaces are made whichever route is asked for, so the two runs do the same setup.
    SDL_Surface *from = SdlIndexedFrame(indices.data(), w, h, palette);
    SDL_Surface *to = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!from || !to) {
        fprintf(stderr, "count: %s\n", SDL_GetError());
        return 1;
    }
    for (int f = 0; f < frames; f++) {
        if (sdl)
            SDL_BlitSurface(from, NULL, to, NULL);
        else
            FB_ConvertPortable(pixels.data(), indices.data(), indices.size(), palette);
    }
    printf("%u\n", pixels[pixels.size() / 2]); // keeps the work from being optimised away
    return 0;
}
