// 8-to-32-bit conversion: the fastest kernel this processor runs, chosen once.
#include "frame/convert.h"

#include "fxframe.h"
#include "frame/frame.h"

// Eight indices as one number, the first in the low byte on any byte order; compilers read it
// with a single load.
static inline uint64_t FB_Indices8(const uint8_t *p) {
    return (uint64_t)p[0] | (uint64_t)p[1] << 8 | (uint64_t)p[2] << 16 | (uint64_t)p[3] << 24 |
           (uint64_t)p[4] << 32 | (uint64_t)p[5] << 40 | (uint64_t)p[6] << 48 |
           (uint64_t)p[7] << 56;
}

static inline void FB_Look8(uint32_t *dst, uint64_t s, const uint32_t *palette) {
    dst[0] = palette[s & 255], dst[1] = palette[(s >> 8) & 255];
    dst[2] = palette[(s >> 16) & 255], dst[3] = palette[(s >> 24) & 255];
    dst[4] = palette[(s >> 32) & 255], dst[5] = palette[(s >> 40) & 255];
    dst[6] = palette[(s >> 48) & 255], dst[7] = palette[s >> 56];
}

// Sixteen lookups a step from two wide reads of the indices: no byte loads, and nothing a
// vectoriser would turn into something slower.
void FB_ConvertPortable(uint32_t *__restrict dst, const uint8_t *__restrict src, size_t count,
                        const uint32_t *__restrict palette) {
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        uint64_t first = FB_Indices8(src + i), second = FB_Indices8(src + i + 8);
        FB_Look8(dst + i, first, palette);
        FB_Look8(dst + i + 8, second, palette);
    }
    for (; i < count; i++)
        dst[i] = palette[src[i]];
}

void FB_Convert8To32(uint32_t *dst, const uint8_t *src) {
    static const FB_Kernel kernel = FB_ChosenKernel();
    kernel(dst, src, (size_t)VIS_Width * (size_t)VIS_Height, Palette);
}
