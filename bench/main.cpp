// The benchmark: conversion kernels and whole frames, then a table of ratios from this one run.
#include "bench/benches.h"
#include "bench/frames.h"
#include "bench/ratios.h"

#include "frame/convert.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

void FrameworkFrames(benchmark::State &state) {
    // The static start-up runs once, for the first run of either argument; later runs reuse the
    // same started framework, and a failure is remembered so every run skips.
    static bool open = FrameworkOpen();
    if (!open) {
        state.SkipWithError("the framework did not start on SDL's dummy driver");
        return;
    }
    // The output is switched before timing, once per run.
    FrameworkOutput((FrameOutput)state.range(0));
    for (auto _ : state)
        FrameworkFrame();
}

void MinimalSdlFrames(benchmark::State &state) {
    // Opened once and kept open, like the framework above, so the windowed and desktop runs share
    // one window.
    static bool open = MinimalOpen();
    if (!open) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    MinimalOutput((FrameOutput)state.range(0));
    for (auto _ : state)
        MinimalFrame();
}

void Row(const char *what, RatioSpread r, const char *target) {
    // A median above zero is printed with its spread; any other is printed as n/a, with no
    // numbers.
    if (r.median > 0)
        printf("  %-44s %6.2f x  (%.2f-%.2f)   %s\n", what, r.median, r.low, r.high, target);
    else
        printf("  %-44s    n/a\n", what);
}

// The processor's name as the system gives it, for the table's heading.
std::string Processor(void) {
    // On a system without /proc/cpuinfo, the file does not open, the loop never runs, and the name
    // stays "unknown processor".
    FILE *f = fopen("/proc/cpuinfo", "r");
    char line[256];
    std::string name = "unknown processor";
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, "model name", 10) && strchr(line, ':')) {
            // The + 2 skips the colon and the space after it: "model name : X\n" leaves "X\n".
            name = strchr(line, ':') + 2;
            name.erase(name.find_last_not_of("\n") + 1);
            break;
        }
    if (f)
        fclose(f);
    return name;
}

void Table(const RatioReporter &r) {
    printf("\nRatios of times, round by round in this run: median (lowest-highest); lower is "
           "faster\n%s; AVX2 %s, AVX-512 VBMI %s, NEON %s; the framework's kernel: %s\n",
           Processor().c_str(), FB_HaveAvx2() ? "yes" : "no", FB_HaveAvx512Vbmi() ? "yes" : "no",
           FB_HaveNeon() ? "yes" : "no", FB_KernelName(FB_ChosenKernel()));
    // The sizes are written as the benchmark library names a run's two arguments, so "Memset" at
    // 320 x 240 is found as "Memset/320/240".
    for (const char *size : {"320/240", "640/480", "1920/1080"}) {
        auto ratio = [&](const char *a, const char *b) {
            return r.Ratio(std::string(a) + "/" + size, std::string(b) + "/" + size);
        };
        // Targets are printed only for the smallest frame.
        bool small = std::string(size) == "320/240";
        printf(" %s\n", size);
        Row("SDL blit / memset", ratio("SdlBlit", "Memset"), "");
        Row("plain loop / memset", ratio("PlainLoop", "Memset"), "");
        Row("portable kernel / SDL blit", ratio("Portable", "SdlBlit"),
            small ? "target <= 0.75" : "");
        Row("AVX2 kernel / SDL blit", ratio("Avx2", "SdlBlit"), small ? "target <= 0.62" : "");
        Row("AVX2 kernel / portable kernel", ratio("Avx2", "Portable"), "");
        Row("AVX-512 VBMI kernel / memset", ratio("Avx512Vbmi", "Memset"),
            small ? "target <= 1.5" : "");
        Row("NEON kernel / portable kernel", ratio("Neon", "Portable"), "");
        Row("NEON kernel / memcpy", ratio("Neon", "Memcpy"), "");
        Row("portable kernel / memcpy", ratio("Portable", "Memcpy"), "");
        Row("chosen kernel / SDL blit", ratio("Chosen", "SdlBlit"), "");
        Row("memcpy / memset", ratio("Memcpy", "Memset"), "");
    }
    printf(" whole frames of 320x240, SDL's %s driver; renderers: framework %s, minimal %s; "
           "no vsync\n",
           SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no",
           RendererOf(FrameworkWindow()), RendererOf(MinimalWindow()));
    // "0" and "1" are kWindowed and kDesktop, the arguments registered for both frame benchmarks.
    for (const char *output : {"0", "1"}) {
        bool windowed = std::string(output) == "0";
        printf("  %s\n", windowed ? "in a 320x240 window" : "over the 1024x768 desktop");
        // Minimal time over framework time equals framework fps over minimal fps: 2 ms against 1
        // ms gives 2.0.
        Row("framework fps / minimal SDL program fps",
            r.Ratio(std::string("MinimalSdlFrames/") + output,
                    std::string("FrameworkFrames/") + output),
            windowed ? "target >= 1.0" : "");
        printf("  %-44s %6.0f\n", "framework frames per second",
               1e9 / r.Time(std::string("FrameworkFrames/") + output));
        printf("  %-44s %6.0f\n", "minimal SDL program frames per second",
               1e9 / r.Time(std::string("MinimalSdlFrames/") + output));
    }
    printf("  over the 1024x768 desktop with vsync, CPU of the whole process a frame\n");
    // The names the library gives the vsync runs: their argument, the fixed iteration count, and
    // process_time from MeasureProcessCPUTime.
    const std::string fw = "FrameworkFrames/2/iterations:60/process_time",
                      mini = "MinimalSdlFrames/2/iterations:60/process_time";
    // With true, Time and Ratio read CPU time, the whole process's here; without it, Time gives
    // real time a frame, from which the frames a second are worked out.
    Row("framework CPU / minimal SDL program CPU", r.Ratio(fw, mini, true), "target <= 1.0");
    printf("  %-44s %6.2f ms at %.0f frames a second\n", "framework", r.Time(fw, true) / 1e6,
           1e9 / r.Time(fw));
    printf("  %-44s %6.2f ms at %.0f frames a second\n", "minimal SDL program", r.Time(mini, true) / 1e6,
           1e9 / r.Time(mini));
}

} // namespace

BENCHMARK(FrameworkFrames)->Arg(kWindowed)->Arg(kDesktop);
BENCHMARK(MinimalSdlFrames)->Arg(kWindowed)->Arg(kDesktop);
// With vsync the frames' pace is the display's: what counts is the CPU a frame takes, every
// thread of the process (a GL driver's among them).
BENCHMARK(FrameworkFrames)->Arg(kDesktopVsync)->MeasureProcessCPUTime()->Iterations(60);
// Sixty frames exactly, since each one waits on the display's pace rather than on the work.
BENCHMARK(MinimalSdlFrames)->Arg(kDesktopVsync)->MeasureProcessCPUTime()->Iterations(60);

int main(int argc, char **argv) {
    // Both programs on the same footing: no display, SDL's software renderer presenting to the
    // window's own memory, no waiting for a vertical blank.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // An overwrite flag of 0 leaves any value already in the environment alone; all four are set
    // before any benchmark starts SDL.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_VSYNC", "0", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The table is printed after every run, from the times the reporter kept.
    Table(reporter);
    benchmark::Shutdown();
    return 0;
}
