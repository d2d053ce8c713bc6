// Conversion of one frame of palette indices into 32-bit pixels, against the store floor, a copy
// of the same bytes, and SDL2's own route for the job (an 8-bit surface blitted to ARGB8888).
#include "bench/benches.h"

#include "frame/convert.h"

#include <SDL.h>

#include <random>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

// The same frame for each benchmark and size: random indices, a random palette and the pixels a
// conversion writes.
struct Frame {
    std::vector<uint8_t> indices;
    std::vector<uint32_t> pixels;
    uint32_t palette[256];

    explicit Frame(size_t count) : indices(count), pixels(count) {
        // The fixed seed gives the same bytes on every run, so results can be compared between
        // runs.
        std::mt19937 random(7);
        for (uint8_t &b : indices)
            b = (uint8_t)random();
        for (uint32_t &p : palette)
            p = random() | 0xFF000000u;
    }
};

// Width times height from the two arguments: 640x480 gives 307200 pixels.
size_t Count(const benchmark::State &state) { return (size_t)(state.range(0) * state.range(1)); }

void Memset(benchmark::State &state) {
    Frame f(Count(state));
    for (auto _ : state) {
        // Four bytes a pixel: the floor of only storing the frame.
        memset(f.pixels.data(), 0x5A, f.pixels.size() * 4);
        // ClobberMemory keeps the stores from being dropped as never read.
        benchmark::ClobberMemory();
    }
}

void Memcpy(benchmark::State &state) {
    Frame f(Count(state));
    // A separate source of the same size: the copy reads and writes four bytes a pixel.
    std::vector<uint32_t> from(f.pixels.size(), 1);
    for (auto _ : state) {
        memcpy(f.pixels.data(), from.data(), f.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
}

void Kernel(benchmark::State &state, FB_Kernel kernel) {
    // A null kernel marks the run as skipped, so the table has a row for each kernel on every
    // processor.
    if (!kernel) {
        state.SkipWithError("not on this processor");
        return;
    }
    Frame f(Count(state));
    for (auto _ : state) {
        kernel(f.pixels.data(), f.indices.data(), f.indices.size(), f.palette);
        benchmark::ClobberMemory();
    }
}

void Portable(benchmark::State &state) { Kernel(state, FB_ConvertPortable); }

// The feature check comes first, so the AVX2 routine is called only where the processor has AVX2.
void Avx2(benchmark::State &state) { Kernel(state, FB_HaveAvx2() ? FB_ConvertAvx2 : NULL); }

void Avx512Vbmi(benchmark::State &state) {
    Kernel(state, FB_HaveAvx512Vbmi() ? FB_ConvertAvx512Vbmi : NULL);
}

void Neon(benchmark::State &state) { Kernel(state, FB_HaveNeon() ? FB_ConvertNeon : NULL); }

void Chosen(benchmark::State &state) { Kernel(state, FB_ChosenKernel()); }

// The plain lookup loop as the compiler builds it, next to the hand-written kernels.
void PlainLoop(benchmark::State &state) {
    Frame f(Count(state));
    for (auto _ : state) {
        for (size_t i = 0; i < f.indices.size(); i++)
            f.pixels[i] = f.palette[f.indices[i]];
        benchmark::ClobberMemory();
    }
}

void SdlBlit(benchmark::State &state) {
    int w = (int)state.range(0), h = (int)state.range(1);
    Frame f(Count(state));
    SDL_Surface *from = SdlIndexedFrame(f.indices.data(), w, h, f.palette);
    // The target wraps f.pixels with a pitch of w * 4, so the blit writes where the kernels write.
    SDL_Surface *to = SDL_CreateRGBSurfaceWithFormatFrom(f.pixels.data(), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!from || !to) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        SDL_BlitSurface(from, NULL, to, NULL);
        benchmark::ClobberMemory();
    }
    // Surfaces made over given memory leave it to its owner; the vectors still hold the bytes.
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
}

void Sizes(benchmark::internal::Benchmark *b) {
    b->Args({320, 240})->Args({640, 480})->Args({1920, 1080});
}

} // namespace

SDL_Surface *SdlIndexedFrame(uint8_t *indices, int w, int h, const uint32_t *palette) {
    // The pitch is w: one byte a pixel, with no gaps between rows.
    SDL_Surface *s =
        SDL_CreateRGBSurfaceWithFormatFrom(indices, w, h, 8, w, SDL_PIXELFORMAT_INDEX8);
    if (!s)
        return NULL;
    SDL_Color colors[256];
    for (int i = 0; i < 256; i++)
        colors[i] = SDL_Color{(Uint8)(palette[i] >> 16), (Uint8)(palette[i] >> 8),
                              (Uint8)palette[i], (Uint8)(palette[i] >> 24)};
    SDL_SetPaletteColors(s->format->palette, colors, 0, 256);
    return s;
}

BENCHMARK(Memset)->Apply(Sizes);
BENCHMARK(Memcpy)->Apply(Sizes);
BENCHMARK(SdlBlit)->Apply(Sizes);
BENCHMARK(PlainLoop)->Apply(Sizes);
BENCHMARK(Portable)->Apply(Sizes);
BENCHMARK(Avx2)->Apply(Sizes);
BENCHMARK(Avx512Vbmi)->Apply(Sizes);
BENCHMARK(Neon)->Apply(Sizes);
BENCHMARK(Chosen)->Apply(Sizes);
