// Textured runs eight pixels a step in AVX2, chosen at run time: the texels fetched by one
// gather, the light a multiply of each channel, the depth test a mask that the stores follow.
// Each pixel's arithmetic is the scalar loop's (the same integer steps, the depth as z0 plus its
// index times the step, no fused multiply-add), so the pictures are the same to the bit.
#include "kit/stretch.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#define TRI_AVX2 __attribute__((target("avx2")))

namespace {

template <bool Lit, bool Tested>
TRI_AVX2 int32_t Stretch(TriStretch *s, uint32_t *row, float *zrow, int32_t p, int32_t end) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), low8 = _mm256_set1_epi32(255);
    const __m256i umask = _mm256_set1_epi32((int)s->umask), vmask = _mm256_set1_epi32((int)s->vmask);
    const __m256i pitch = _mm256_set1_epi32(s->pitch);
    __m256i fu = _mm256_add_epi32(_mm256_set1_epi32((int)s->fu),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32((int)s->du)));
    __m256i fv = _mm256_add_epi32(_mm256_set1_epi32((int)s->fv),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32((int)s->dv)));
    const __m256i du8 = _mm256_set1_epi32((int)(s->du * 8)), dv8 = _mm256_set1_epi32((int)(s->dv * 8));
    __m256i light[3], dlight8[3];
    for (int c = 0; Lit && c < 3; c++) {
        light[c] = _mm256_add_epi32(_mm256_set1_epi32(s->light[c]),
                                    _mm256_mullo_epi32(lane, _mm256_set1_epi32(s->dlight[c])));
        dlight8[c] = _mm256_set1_epi32((int32_t)((uint32_t)s->dlight[c] * 8));
    }
    const __m256 z0 = _mm256_set1_ps(s->z0), dz = _mm256_set1_ps(s->dz);
    __m256i index = _mm256_add_epi32(_mm256_set1_epi32(p - s->x0), lane);
    const __m256i eight = _mm256_set1_epi32(8);
    for (; p + 8 <= end; p += 8) {
        __m256i draw = _mm256_set1_epi32(-1);
        __m256 z = _mm256_add_ps(z0, _mm256_mul_ps(_mm256_cvtepi32_ps(index), dz));
        if (Tested) {
            __m256 nearer = _mm256_cmp_ps(z, _mm256_loadu_ps(zrow + p), _CMP_LT_OQ);
            draw = _mm256_castps_si256(nearer);
            if (_mm256_testz_si256(draw, draw))
                goto next;
            _mm256_maskstore_ps(zrow + p, draw, z);
        }
        {
            __m256i tu = _mm256_and_si256(_mm256_srli_epi32(fu, 16), umask);
            __m256i tv = _mm256_and_si256(_mm256_srli_epi32(fv, 16), vmask);
            __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(tv, pitch), _mm256_slli_epi32(tu, 2));
            __m256i texel = _mm256_i32gather_epi32((const int *)s->texels, at, 1);
            if (Lit) {
                __m256i out = _mm256_setzero_si256();
                for (int c = 0; c < 3; c++) {
                    int shift = 16 - 8 * c;
                    __m256i level = _mm256_add_epi32(_mm256_srli_epi32(light[c], 16), _mm256_set1_epi32(1));
                    __m256i channel = _mm256_and_si256(_mm256_srli_epi32(texel, shift), low8);
                    channel = _mm256_srli_epi32(_mm256_mullo_epi32(channel, level), 8);
                    out = _mm256_or_si256(out, _mm256_slli_epi32(channel, shift));
                }
                texel = out;
            }
            if (Tested)
                _mm256_maskstore_epi32((int *)(row + p), draw, texel);
            else
                _mm256_storeu_si256((__m256i *)(row + p), texel);
        }
    next:
        fu = _mm256_add_epi32(fu, du8), fv = _mm256_add_epi32(fv, dv8);
        index = _mm256_add_epi32(index, eight);
        for (int c = 0; Lit && c < 3; c++)
            light[c] = _mm256_add_epi32(light[c], dlight8[c]);
    }
    // The scalar loop takes the tail from here: each stepped as far.
    s->fu = (uint32_t)_mm256_cvtsi256_si32(fu), s->fv = (uint32_t)_mm256_cvtsi256_si32(fv);
    for (int c = 0; Lit && c < 3; c++)
        s->light[c] = _mm256_cvtsi256_si32(light[c]);
    return p;
}

bool HaveAvx2(void) {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

} // namespace

TriStretch32 TRI_VectorStretch(bool lit, bool tested) {
    static const bool have = HaveAvx2();
    if (!have)
        return nullptr;
    if (lit)
        return tested ? Stretch<true, true> : Stretch<true, false>;
    return tested ? Stretch<false, true> : Stretch<false, false>;
}

#else

TriStretch32 TRI_VectorStretch(bool, bool) { return nullptr; }

#endif
