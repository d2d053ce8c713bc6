// The AVX-512 VBMI kernel. The palette is split into four planes of 256 bytes (blue, green, red,
// alpha), eight registers' worth: vpermi2b looks 64 indices up in 128 bytes of a plane at once,
// the index's top bit picks the half, and unpacking interleaves the planes back into pixels.
#include "frame/convert.h"

#if defined(__x86_64__) || defined(__i386__)

// GCC 12's intrinsics headers start some results from _mm512_undefined_*(), which its own
// warnings then take for uninitialised values.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#define FB_AVX512VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

// Unpacking works within 128-bit lanes: pixel 16j + 4L + t must sit at byte 16L + 4j + t of the
// indices for output register j to receive pixels 16j..16j+15 in order.
struct LaneOrder {
    uint8_t at[64];
};

constexpr LaneOrder MakeLaneOrder(void) {
    LaneOrder order = {};
    for (int lane = 0; lane < 4; lane++)
        for (int j = 0; j < 4; j++)
            for (int t = 0; t < 4; t++)
                order.at[16 * lane + 4 * j + t] = (uint8_t)(16 * j + 4 * lane + t);
    return order;
}

alignas(64) constexpr LaneOrder kLaneOrder = MakeLaneOrder();

// Byte `plane` of 64 palette entries, in entry order.
FB_AVX512VBMI __m512i PlaneChunk(const uint32_t *entries, int plane) {
    alignas(64) uint8_t bytes[64];
    for (int k = 0; k < 4; k++) {
        __m512i v = _mm512_srli_epi32(_mm512_loadu_si512(entries + 16 * k), 8 * plane);
        _mm_store_si128((__m128i *)(bytes + 16 * k), _mm512_cvtepi32_epi8(v));
    }
    return _mm512_load_si512(bytes);
}

struct Plane {
    __m512i q[4]; // entries 0-63, 64-127, 128-191, 192-255
};

FB_AVX512VBMI inline __m512i Look(const Plane &p, __m512i idx, __mmask64 high) {
    __m512i low = _mm512_permutex2var_epi8(p.q[0], idx, p.q[1]);
    __m512i top = _mm512_permutex2var_epi8(p.q[2], idx, p.q[3]);
    return _mm512_mask_blend_epi8(high, low, top);
}

FB_AVX512VBMI void Convert(uint32_t *dst, const uint8_t *src, size_t count,
                           const uint32_t *palette) {
    Plane planes[4];
    for (int p = 0; p < 4; p++)
        for (int q = 0; q < 4; q++)
            planes[p].q[q] = PlaneChunk(palette + 64 * q, p);
    const __m512i order = _mm512_load_si512(kLaneOrder.at);
    size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        __m512i idx = _mm512_permutexvar_epi8(order, _mm512_loadu_si512(src + i));
        __mmask64 high = _mm512_movepi8_mask(idx);
        __m512i b = Look(planes[0], idx, high), g = Look(planes[1], idx, high);
        __m512i r = Look(planes[2], idx, high), a = Look(planes[3], idx, high);
        __m512i bgLow = _mm512_unpacklo_epi8(b, g), bgHigh = _mm512_unpackhi_epi8(b, g);
        __m512i raLow = _mm512_unpacklo_epi8(r, a), raHigh = _mm512_unpackhi_epi8(r, a);
        _mm512_storeu_si512(dst + i, _mm512_unpacklo_epi16(bgLow, raLow));
        _mm512_storeu_si512(dst + i + 16, _mm512_unpackhi_epi16(bgLow, raLow));
        _mm512_storeu_si512(dst + i + 32, _mm512_unpacklo_epi16(bgHigh, raHigh));
        _mm512_storeu_si512(dst + i + 48, _mm512_unpackhi_epi16(bgHigh, raHigh));
    }
    FB_ConvertPortable(dst + i, src + i, count - i, palette);
}

} // namespace

const FB_Kernel FB_ConvertAvx512Vbmi = Convert;

int32_t FB_HaveAvx512Vbmi(void) {
    // Checks the system saves the registers, too, not only that the processor has them.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

#else

const FB_Kernel FB_ConvertAvx512Vbmi = nullptr;

int32_t FB_HaveAvx512Vbmi(void) { return 0; }

#endif
