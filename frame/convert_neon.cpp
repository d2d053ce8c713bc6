// The NEON kernel (ARM64). As in the AVX-512 VBMI kernel, the palette is split into four planes
// of 256 bytes (blue, green, red, alpha); a table lookup reaches 64 bytes, so each plane is four
// tables, the index lowered by 64 before each next one (out-of-range lanes keep what they had).
// The 64 table registers do not all fit at once, so a block of pixels goes through one plane at
// a time, and a de-interleaving store puts the planes back together into pixels.
#include "frame/convert.h"

#if defined(__aarch64__)

#include <arm_neon.h>

namespace {

constexpr size_t kBlock = 256; // pixels a plane at a time: 1 KiB of planes, in the first cache

struct Planes {
    uint8x16x4_t quarter[4][4]; // [plane][entries 0-63, 64-127, 128-191, 192-255]
};

void Split(const uint32_t *palette, Planes &planes) {
    for (int q = 0; q < 4; q++) {
        uint8x16x4_t part[4]; // 16 entries each, byte by byte
        for (int k = 0; k < 4; k++)
            part[k] = vld4q_u8((const uint8_t *)(palette + 64 * q + 16 * k));
        for (int p = 0; p < 4; p++)
            planes.quarter[p][q] = {{part[0].val[p], part[1].val[p], part[2].val[p], part[3].val[p]}};
    }
}

inline uint8x16_t Look(const uint8x16x4_t *quarter, uint8x16_t idx) {
    const uint8x16_t step = vdupq_n_u8(64);
    uint8x16_t v = vqtbl4q_u8(quarter[0], idx);
    idx = vsubq_u8(idx, step);
    v = vqtbx4q_u8(v, quarter[1], idx);
    idx = vsubq_u8(idx, step);
    v = vqtbx4q_u8(v, quarter[2], idx);
    idx = vsubq_u8(idx, step);
    return vqtbx4q_u8(v, quarter[3], idx);
}

// n pixels, a multiple of 16 and at most kBlock.
void Block(uint32_t *dst, const uint8_t *src, size_t n, const Planes &planes) {
    alignas(16) uint8_t plane[4][kBlock];
    for (int p = 0; p < 4; p++) {
        const uint8x16x4_t *quarter = planes.quarter[p];
        for (size_t j = 0; j < n; j += 16)
            vst1q_u8(plane[p] + j, Look(quarter, vld1q_u8(src + j)));
    }
    for (size_t j = 0; j < n; j += 16) {
        uint8x16x4_t pixels = {{vld1q_u8(plane[0] + j), vld1q_u8(plane[1] + j),
                                vld1q_u8(plane[2] + j), vld1q_u8(plane[3] + j)}};
        vst4q_u8((uint8_t *)(dst + j), pixels);
    }
}

void Convert(uint32_t *dst, const uint8_t *src, size_t count, const uint32_t *palette) {
    Planes planes;
    Split(palette, planes);
    size_t i = 0;
    while (count - i >= 16) {
        size_t n = count - i < kBlock ? (count - i) & ~(size_t)15 : kBlock;
        Block(dst + i, src + i, n, planes);
        i += n;
    }
    FB_ConvertPortable(dst + i, src + i, count - i, palette);
}

} // namespace

const FB_Kernel FB_ConvertNeon = Convert;

int32_t FB_HaveNeon(void) { return 1; } // every ARM64 processor has it

#else

const FB_Kernel FB_ConvertNeon = nullptr;

int32_t FB_HaveNeon(void) { return 0; }

#endif
