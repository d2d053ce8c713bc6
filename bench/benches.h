// What the benchmark's files share.
#pragma once

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdint.h>

// An 8-bit SDL surface over the indices, with the palette given as 0xAARRGGBB entries.
SDL_Surface *SdlIndexedFrame(uint8_t *indices, int w, int h, const uint32_t *palette);
