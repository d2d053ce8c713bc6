// What a demo costs over its parts: the gallery demo's frame in a crossfade (plasma into copper:
// both drawn, turned into 32-bit pixels, fitted, blended, faded) against the same two parts
// drawn alone with the conversion their own programs' presentation makes; and a frame of one
// part against that part alone. Ratios round by round, the rounds interleaved.
#include "bench/ratios.h"

#include "app/host.h"
#include "demo/demo.h"
#include "frame/convert.h"
#include "frame/frame.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

const float kCrossfade = 10.08f; // row 84 of the gallery's tracks: plasma into copper
const float kPlasmaOnly = 5.0f;

bool Started(benchmark::State &state) {
    static bool open = HOST_StartUp(NULL);
    if (!open)
        state.SkipWithError("the gallery demo did not start on SDL's dummy driver");
    return open;
}

void DemoFrame(benchmark::State &state, float seconds) {
    if (!Started(state))
        return;
    SYNC_SetTime(seconds);
    double at = DEMO_PartAt(seconds);
    if ((seconds == kCrossfade) != (at != (int)at))
        state.SkipWithError("the time is not where the tracks were meant to put it");
    for (auto _ : state) {
        VIS_Frame(FrameBuffer, seconds);
        benchmark::DoNotOptimize(FrameBuffer);
    }
}

// Part i drawn into a frame of its own and converted to 32 bits, as its program presents it.
struct Alone {
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> shown;
};

void DrawAlone(int32_t i, float seconds, Alone *a) {
    const EffectHooks &p = *DemoParts[i].hooks;
    int32_t w = *p.width, h = *p.height, d = *p.depth;
    a->pixels.resize((size_t)w * h * (d / 8));
    a->shown.resize((size_t)w * h);
    p.frame(a->pixels.data(), seconds);
    if (d == 8)
        FB_ChosenKernel()(a->shown.data(), a->pixels.data(), (size_t)w * h, Palette);
    else
        for (int32_t y = 0; y < h; y++)
            FB_ConvertRow((uint8_t *)(a->shown.data() + (size_t)y * w), 32,
                          a->pixels.data() + (size_t)y * w * (d / 8), d, w);
}

void PartsAlone(benchmark::State &state, int32_t count, float seconds) {
    if (!Started(state))
        return;
    Alone a[2];
    for (auto _ : state)
        for (int32_t i = 0; i < count; i++) {
            DrawAlone(i, seconds, &a[i]);
            benchmark::DoNotOptimize(a[i].shown.data());
        }
}

void DemoCrossfade(benchmark::State &state) { DemoFrame(state, kCrossfade); }
void TwoPartsAlone(benchmark::State &state) { PartsAlone(state, 2, kCrossfade); }
void DemoOnePart(benchmark::State &state) { DemoFrame(state, kPlasmaOnly); }
void OnePartAlone(benchmark::State &state) { PartsAlone(state, 1, kPlasmaOnly); }

} // namespace

BENCHMARK(DemoCrossfade);
BENCHMARK(TwoPartsAlone);
BENCHMARK(DemoOnePart);
BENCHMARK(OnePartAlone);

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SND_Silent = 1; // the music is not heard here; the frames are drawn at fixed times
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("\nThe gallery demo's frames (its screen 640x480) against its parts drawn alone, round by round: "
           "median (lowest-highest)\n");
    RatioSpread two = reporter.Ratio("DemoCrossfade", "TwoPartsAlone");
    RatioSpread one = reporter.Ratio("DemoOnePart", "OnePartAlone");
    printf("  %-52s %6.2f x  (%.2f-%.2f)\n", "crossfade (plasma into copper) / the two alone",
           two.median, two.low, two.high);
    printf("  %-52s %6.2f x  (%.2f-%.2f)\n", "one part shown (plasma) / plasma alone", one.median,
           one.low, one.high);
    printf("  %-52s %6.0f us, alone %.0f us\n", "crossfade frame", reporter.Time("DemoCrossfade") / 1e3,
           reporter.Time("TwoPartsAlone") / 1e3);
    benchmark::Shutdown();
    return 0;
}
