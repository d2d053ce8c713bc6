// Which conversion kernel runs: one named in the environment, else the fastest this processor
// runs, measured where that is not known in advance.
#include "frame/convert.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>

FB_Kernel FB_KernelNamed(const char *name) {
    if (!name)
        return NULL;
    if (!strcmp(name, "portable"))
        return FB_ConvertPortable;
    if (!strcmp(name, "avx2"))
        return FB_HaveAvx2() ? FB_ConvertAvx2 : NULL;
    if (!strcmp(name, "avx512vbmi"))
        return FB_HaveAvx512Vbmi() ? FB_ConvertAvx512Vbmi : NULL;
    if (!strcmp(name, "neon"))
        return FB_HaveNeon() ? FB_ConvertNeon : NULL;
    return NULL;
}

const char *FB_KernelName(FB_Kernel kernel) {
    if (kernel == FB_ConvertPortable)
        return "portable";
    if (kernel && kernel == FB_ConvertAvx2)
        return "avx2";
    if (kernel && kernel == FB_ConvertAvx512Vbmi)
        return "avx512vbmi";
    if (kernel && kernel == FB_ConvertNeon)
        return "neon";
    return "unknown";
}

// Nanoseconds for one kernel to convert a block, the best of a few tries.
static int64_t FB_Time(FB_Kernel kernel, uint32_t *dst, const uint8_t *src, size_t count) {
    int64_t best = INT64_MAX;
    for (int run = 0; run < 5; run++) {
        auto start = std::chrono::steady_clock::now();
        kernel(dst, src, count, dst + count); // any 256 entries serve as the palette
        auto took = std::chrono::steady_clock::now() - start;
        best = std::min<int64_t>(best, std::chrono::duration_cast<std::chrono::nanoseconds>(took).count());
    }
    return best;
}

// Gathers are fast on some processors and slow on others (many AMD parts, Intel parts with the
// gather microcode fix), and so are four-register table lookups on ARM cores, so the vector
// kernel is taken only where it measures faster here, on a block that stays in cache; rounds
// alternate so that a busy moment harms both alike.
static FB_Kernel FB_Measure(FB_Kernel vector) {
    static uint8_t src[16384];
    static uint32_t dst[16384 + 256];
    for (size_t i = 0; i < sizeof src; i++)
        src[i] = (uint8_t)(i * 131 + (i >> 7));
    int64_t wide = 0, portable = 0;
    for (int round = 0; round < 3; round++) {
        wide += FB_Time(vector, dst, src, sizeof src);
        portable += FB_Time(FB_ConvertPortable, dst, src, sizeof src);
    }
    return wide < portable ? vector : FB_ConvertPortable;
}

FB_Kernel FB_AutomaticKernel(void) {
    if (FB_HaveAvx512Vbmi())
        return FB_ConvertAvx512Vbmi;
    static const FB_Kernel measured = FB_HaveAvx2()   ? FB_Measure(FB_ConvertAvx2)
                                      : FB_HaveNeon() ? FB_Measure(FB_ConvertNeon)
                                                      : FB_ConvertPortable;
    return measured;
}

FB_Kernel FB_ChosenKernel(void) {
    FB_Kernel forced = FB_KernelNamed(getenv("FX_KERNEL"));
    return forced ? forced : FB_AutomaticKernel();
}

