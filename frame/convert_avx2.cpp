// The AVX2 kernel: 32 pixels a step, each group of eight looked up by one gather from the
// palette. Gathers are slow on some processors, so the choice between this and the portable
// kernel is measured (bash scripts/measure/bench.sh) and FX_KERNEL can force either.
#include "frame/convert.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#define FB_AVX2 __attribute__((target("avx2")))

namespace {

FB_AVX2 inline void Gather8(uint32_t *dst, __m128i indices, const uint32_t *palette) {
    __m256i wide = _mm256_cvtepu8_epi32(indices);
    __m256i pixels = _mm256_i32gather_epi32((const int *)palette, wide, 4);
    _mm256_storeu_si256((__m256i *)dst, pixels);
}

FB_AVX2 void Convert(uint32_t *dst, const uint8_t *src, size_t count, const uint32_t *palette) {
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        __m128i first = _mm_loadu_si128((const __m128i *)(src + i));
        __m128i second = _mm_loadu_si128((const __m128i *)(src + i + 16));
        Gather8(dst + i, first, palette);
        Gather8(dst + i + 8, _mm_srli_si128(first, 8), palette);
        Gather8(dst + i + 16, second, palette);
        Gather8(dst + i + 24, _mm_srli_si128(second, 8), palette);
    }
    FB_ConvertPortable(dst + i, src + i, count - i, palette);
}

} // namespace

const FB_Kernel FB_ConvertAvx2 = Convert;

int32_t FB_HaveAvx2(void) {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#else

const FB_Kernel FB_ConvertAvx2 = nullptr;

int32_t FB_HaveAvx2(void) { return 0; }

#endif
