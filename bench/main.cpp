// The benchmark: conversion kernels and whole frames, then a table of ratios from this one run.
#include "bench/benches.h"
#include "bench/frames.h"
#include "bench/ratios.h"

#include "frame/convert.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

void FrameworkFrames(benchmark::State &state) {
    static bool open = FrameworkOpen();
    if (!open) {
        state.SkipWithError("the framework did not start on SDL's dummy driver");
        return;
    }
    FrameworkOutput((FrameOutput)state.range(0));
    for (auto _ : state)
        FrameworkFrame();
}

void MinimalSdlFrames(benchmark::State &state) {
    static bool open = MinimalOpen();
    if (!open) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    MinimalOutput((FrameOutput)state.range(0));
    for (auto _ : state)
        MinimalFrame();
}

void Row(const char *what, double ratio, const char *target) {
    if (ratio > 0)
        printf("  %-44s %6.2f x   %s\n", what, ratio, target);
    else
        printf("  %-44s    n/a\n", what);
}

double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0; }

void Table(const RatioReporter &r) {
    printf("\nRatios of times measured in this run (lower is faster):\n");
    for (const char *size : {"320/240", "640/480", "1920/1080"}) {
        auto t = [&](const char *name) { return r.Time(std::string(name) + "/" + size); };
        printf(" %s\n", size);
        bool judged = std::string(size) != "1920/1080";
        Row("SDL blit / memset", Ratio(t("SdlBlit"), t("Memset")), "");
        Row("plain loop / memset", Ratio(t("PlainLoop"), t("Memset")), "");
        Row("portable kernel / memset", Ratio(t("Portable"), t("Memset")), "");
        Row("portable kernel / SDL blit", Ratio(t("Portable"), t("SdlBlit")),
            judged ? "target <= 0.75" : "shown, not judged");
        Row("chosen kernel / memset", Ratio(t("Chosen"), t("Memset")),
            std::string(size) == "320/240" ? "target <= 1.5 (AVX-512 VBMI)" : "");
        Row("memcpy / memset", Ratio(t("Memcpy"), t("Memset")), "");
    }
    printf(" whole frames of 320x240, SDL dummy driver, software renderer\n");
    for (const char *output : {"0", "1"}) {
        double framework = r.Time(std::string("FrameworkFrames/") + output);
        double minimal = r.Time(std::string("MinimalSdlFrames/") + output);
        bool windowed = std::string(output) == "0";
        printf("  %s\n", windowed ? "in a 320x240 window" : "over the 1024x768 desktop");
        Row("framework fps / minimal SDL program fps", Ratio(minimal, framework),
            windowed ? "target >= 1.0" : "shown, not judged");
        printf("  %-44s %6.0f\n", "framework frames per second", Ratio(1e9, framework));
        printf("  %-44s %6.0f\n", "minimal SDL program frames per second", Ratio(1e9, minimal));
    }
    printf(" chosen kernel: %s\n",
           FB_ChosenKernel() == FB_ConvertPortable ? "portable" : "AVX-512 VBMI");
}

} // namespace

BENCHMARK(FrameworkFrames)->Arg(kWindowed)->Arg(kDesktop);
BENCHMARK(MinimalSdlFrames)->Arg(kWindowed)->Arg(kDesktop);

int main(int argc, char **argv) {
    // Both programs on the same footing: no display, SDL's software renderer presenting to the
    // window's own memory, no waiting for a vertical blank.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_RENDER_VSYNC", "0", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Table(reporter);
    benchmark::Shutdown();
    return 0;
}
