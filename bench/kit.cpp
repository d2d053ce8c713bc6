// The kit: textured triangles filled on one core against SDL2's software renderer drawing the same
// triangles (SDL_RenderGeometry) into a surface of the same size; a plasma over a 1920 x 1080
// frame through PAR_Rows on two threads against one; and the cost of a PAR_Rows call whose bands
// do nothing. Ratios round by round, the rounds interleaved.
#include "bench/ratios.h"

#include "fxframe.h"

#include <SDL.h>
#include <math.h>
#include <stdio.h>

#include <thread>
#include <vector>

// Definitions of the mode globals at 640 x 480 and 32 bits; with the do-nothing VIS_Init,
// VIS_Frame and VIS_Shutdown further down, this program supplies its own empty effect.
int32_t VIS_Width = 640;
int32_t VIS_Height = 480;
int32_t VIS_Depth = 32;

namespace {

// A 640 x 480 frame cut into 10 x 10 cells of 64 x 48 pixels gives 200 triangles, the count the
// printed line names; the texture is 64 x 64.
const int kW = 640, kH = 480, kTex = 64, kCellsX = 10, kCellsY = 10;

// A grid of cells over the frame, two triangles each, the texture once across each cell; the
// inner corners moved a little, so that no cell is a rectangle (SDL's software renderer draws a
// rectangle's two triangles as a scaled blit, whatever their texture's turn).
std::vector<FX_Vertex> Grid() {
    std::vector<FX_Vertex> v;
    float cw = (float)kW / kCellsX, ch = (float)kH / kCellsY;
    auto corner = [&](int x, int y, float u, float t) {
        bool inner = x > 0 && y > 0 && x < kCellsX && y < kCellsY;
        // The offsets stay within -4..4: the corner at x 1, y 1 moves by (20 % 9) - 4 = -2 across
        // and (16 % 9) - 4 = 3 down. Border corners get none, so the grid still meets the frame's
        // edges exactly.
        float jx = inner ? (float)((x * 7 + y * 13) % 9 - 4) : 0;
        float jy = inner ? (float)((x * 11 + y * 5) % 9 - 4) : 0;
        // The fourth field, w, is 1 for every corner, as in raster.cpp's affine fill; the texture
        // runs 0..1 across each cell, and the colour is white.
        return FX_Vertex{x * cw + jx, y * ch + jy, 0, 1, u, t, 0xFFFFFF};
    };
    for (int y = 0; y < kCellsY; y++)
        for (int x = 0; x < kCellsX; x++) {
            FX_Vertex c[4] = {corner(x, y, 0, 0), corner(x + 1, y, 1, 0), corner(x + 1, y + 1, 1, 1),
                              corner(x, y + 1, 0, 1)};
            // Triangles 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2, giving six
            // vertices a cell and 600 in all.
            for (int k : {0, 1, 2, 0, 2, 3})
                v.push_back(c[k]);
        }
    return v;
}

// For u and v in 0..63, each times 4 is at most 252, so red (u), green (v) and blue (u ^ v) each
// fit their byte.
uint32_t Texel(int u, int v) { return (uint32_t)((u * 4) << 16 | (v * 4) << 8 | ((u ^ v) * 4)); }

void KitTriangles(benchmark::State &state) {
    // One thread, so that the kit's fill runs on one core, as the printed line states.
    PAR_Threads(1);
    FX_Frame frame, tex;
    FX_FrameNew(&frame, kW, kH, 32, 0);
    FX_FrameNew(&tex, kTex, kTex, 32, 0);
    for (int v = 0; v < kTex; v++)
        for (int u = 0; u < kTex; u++)
            DRAW_Pixel(&tex, u, v, Texel(u, v));
    std::vector<FX_Vertex> grid = Grid();
    for (auto _ : state) {
        for (size_t i = 0; i < grid.size(); i += 3)
            DRAW_TexturedTriangle(&frame, &grid[i], &grid[i + 1], &grid[i + 2], &tex);
        benchmark::DoNotOptimize(frame.pixels);
    }
    // Items are the frame's pixels each round, the same count SdlTriangles reports, so their items
    // per second compare directly.
    state.SetItemsProcessed(state.iterations() * kW * kH);
    FX_FrameFree(&frame);
    FX_FrameFree(&tex);
}

void SdlTriangles(benchmark::State &state) {
    SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface *pic = SDL_CreateRGBSurfaceWithFormat(0, kTex, kTex, 32, SDL_PIXELFORMAT_XRGB8888);
    // The software renderer draws into the target surface's own pixels; it is made only if that
    // surface exists.
    SDL_Renderer *renderer = target ? SDL_CreateSoftwareRenderer(target) : NULL;
    if (!renderer || !pic) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (int v = 0; v < kTex; v++)
        for (int u = 0; u < kTex; u++)
            ((uint32_t *)((uint8_t *)pic->pixels + v * pic->pitch))[u] = Texel(u, v);
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, pic);
    std::vector<SDL_Vertex> grid;
    for (const FX_Vertex &v : Grid())
        grid.push_back(SDL_Vertex{{v.x, v.y}, {255, 255, 255, 255}, {v.u, v.v}});
    // One untimed trial draw: SDL_RenderGeometry returns nonzero on failure, so a renderer that
    // refuses the call skips the benchmark instead of timing failed calls.
    if (!texture || SDL_RenderGeometry(renderer, texture, grid.data(), (int)grid.size(), NULL, 0)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        SDL_RenderGeometry(renderer, texture, grid.data(), (int)grid.size(), NULL, 0);
        // SDL queues render commands; flushing makes each round's triangles drawn inside the timed
        // loop.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target->pixels);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(pic);
    SDL_FreeSurface(target);
}

// Shared by every band through PAR_Rows's user pointer; each call writes only its own rows, so the
// bands need no locking.
struct Plasma {
    FX_Frame frame;
    float seconds;
};

void PlasmaRows(int32_t first, int32_t end, void *user) {
    Plasma *p = (Plasma *)user;
    for (int32_t y = first; y < end; y++) {
        uint32_t *row = (uint32_t *)(p->frame.pixels + (size_t)y * p->frame.pitch);
        for (int32_t x = 0; x < p->frame.width; x++) {
            // The three sines sum to between -3 and 3, so c = v * 40 + 128 lies in 8..248 and
            // every channel fits a byte; at v = 0, c = 128 gives red 128, green 127, blue 64.
            float v = sinf(x * 0.013f + p->seconds) + sinf(y * 0.017f - p->seconds) +
                      sinf((x + y) * 0.009f);
            uint32_t c = (uint32_t)(v * 40 + 128);
            row[x] = c << 16 | (255 - c) << 8 | (c >> 1);
        }
    }
}

void PlasmaOn(benchmark::State &state, int threads) {
    PAR_Threads(threads);
    // The time is held at 0.5, so every round draws the same picture and costs the same.
    Plasma p = {{}, 0.5f};
    FX_FrameNew(&p.frame, 1920, 1080, 32, 0);
    for (auto _ : state) {
        // All 1080 rows go to PlasmaRows in bands over the threads that PAR_Threads set.
        PAR_Rows(1080, PlasmaRows, &p);
        benchmark::DoNotOptimize(p.frame.pixels);
    }
    FX_FrameFree(&p.frame);
}

// The machine's own ceiling: the same halves on two plain threads, one started for each frame.
void PlasmaPlainThreads(benchmark::State &state) {
    Plasma p = {{}, 0.5f};
    FX_FrameNew(&p.frame, 1920, 1080, 32, 0);
    for (auto _ : state) {
        // The new thread takes rows 540..1079 while this one draws 0..539; its creation and join
        // fall inside each timed round.
        std::thread other(PlasmaRows, 540, 1080, &p);
        PlasmaRows(0, 540, &p);
        other.join();
        benchmark::DoNotOptimize(p.frame.pixels);
    }
    FX_FrameFree(&p.frame);
}

void PlasmaOneThread(benchmark::State &state) { PlasmaOn(state, 1); }
void PlasmaTwoThreads(benchmark::State &state) { PlasmaOn(state, 2); }

// A band that does no work, so that EmptyBands times only PAR_Rows's own dispatch and wait.
void Nothing(int32_t, int32_t, void *) {}

void EmptyBands(benchmark::State &state) {
    PAR_Threads(2);
    for (auto _ : state)
        PAR_Rows(1080, Nothing, NULL);
}

} // namespace

BENCHMARK(KitTriangles);
BENCHMARK(SdlTriangles);
// Real time, because the main thread's CPU time would leave out the work done on other threads.
BENCHMARK(PlasmaOneThread)->UseRealTime();
BENCHMARK(PlasmaTwoThreads)->UseRealTime();
BENCHMARK(PlasmaPlainThreads)->UseRealTime();
BENCHMARK(EmptyBands)->UseRealTime();

int32_t VIS_Init(uint8_t *) { return 1; }
void VIS_Frame(uint8_t *, float) {}
void VIS_Shutdown(void) {}

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ratio(a, b) divides a's time by b's, round by round: SDL's time over the kit's, so above 1
    // means the kit is faster and a goal of 2 means twice as fast.
    RatioSpread fill = reporter.Ratio("SdlTriangles", "KitTriangles");
    // One thread's time over two threads' time is the speed-up; 1.8 of a possible 2 is the goal.
    RatioSpread rows = reporter.Ratio("PlasmaOneThread/real_time", "PlasmaTwoThreads/real_time");
    RatioSpread plain = reporter.Ratio("PlasmaOneThread/real_time", "PlasmaPlainThreads/real_time");
    double kit = reporter.Time("KitTriangles"), sdl = reporter.Time("SdlTriangles");
    printf("\nThe kit, round by round: median (lowest-highest)\n");
    printf("  textured triangles, one core, 640x480 filled by 200: %.0f Mpixels/s against SDL2's "
           "software SDL_RenderGeometry %.0f Mpixels/s: %.2f x (%.2f-%.2f; goal 2)\n",
           kW * kH / kit * 1e3, kW * kH / sdl * 1e3, fill.median, fill.low, fill.high);
    printf("  plasma over 1920x1080 through PAR_Rows, 2 threads against 1: %.2f x (%.2f-%.2f; "
           "goal 1.8); two plain threads, the machine's own ceiling: %.2f x (%.2f-%.2f)\n",
           rows.median, rows.low, rows.high, plain.median, plain.low, plain.high);
    // Nanoseconds divided by 1e3 give microseconds.
    printf("  a PAR_Rows call with empty bands on 2 threads: %.2f us (goal 5)\n",
           reporter.Time("EmptyBands/real_time") / 1e3);
    benchmark::Shutdown();
    return 0;
}
