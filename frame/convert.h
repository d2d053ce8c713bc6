// The kernels behind FB_Convert8To32: each looks count palette indices up into 32-bit pixels and
// gives exactly the output of the plain loop dst[i] = palette[src[i]].
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef void (*FB_Kernel)(uint32_t *dst, const uint8_t *src, size_t count, const uint32_t *palette);

// Any processor: an unrolled table lookup.
void FB_ConvertPortable(uint32_t *dst, const uint8_t *src, size_t count, const uint32_t *palette);

// x86 with AVX-512 VBMI: the palette held in registers, 64 pixels a step. Null elsewhere.
extern const FB_Kernel FB_ConvertAvx512Vbmi;

// Whether this processor, and the system beneath, can run the AVX-512 VBMI kernel.
int32_t FB_HaveAvx512Vbmi(void);

// The kernel FB_Convert8To32 uses on this processor.
FB_Kernel FB_ChosenKernel(void);
