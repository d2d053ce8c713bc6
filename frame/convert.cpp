// 8-to-32-bit conversion: the fastest kernel this processor runs, chosen once.
#include "frame/convert.h"

#include "effect/vis.h"
#include "frame/frame.h"

// Eight independent lookups a step keep the loads in flight; the compiler is not left to
// vectorise a loop it would make slower.
void FB_ConvertPortable(uint32_t *dst, const uint8_t *src, size_t count, const uint32_t *palette) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint32_t a = palette[src[i]], b = palette[src[i + 1]];
        uint32_t c = palette[src[i + 2]], d = palette[src[i + 3]];
        uint32_t e = palette[src[i + 4]], f = palette[src[i + 5]];
        uint32_t g = palette[src[i + 6]], h = palette[src[i + 7]];
        dst[i] = a, dst[i + 1] = b, dst[i + 2] = c, dst[i + 3] = d;
        dst[i + 4] = e, dst[i + 5] = f, dst[i + 6] = g, dst[i + 7] = h;
    }
    for (; i < count; i++)
        dst[i] = palette[src[i]];
}

FB_Kernel FB_ChosenKernel(void) {
    return FB_HaveAvx512Vbmi() ? FB_ConvertAvx512Vbmi : FB_ConvertPortable;
}

void FB_Convert8To32(uint32_t *dst, const uint8_t *src) {
    static const FB_Kernel kernel = FB_ChosenKernel();
    kernel(dst, src, (size_t)VIS_Width * (size_t)VIS_Height, Palette);
}
