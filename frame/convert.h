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

// x86 with AVX2: eight pixels a gather, 32 a step. Null elsewhere.
extern const FB_Kernel FB_ConvertAvx2;

int32_t FB_HaveAvx2(void);

// ARM64: 16 pixels a table lookup, a block of pixels one byte plane at a time. Null elsewhere.
extern const FB_Kernel FB_ConvertNeon;

int32_t FB_HaveNeon(void);

// The kernels by name ("portable", "avx2", "avx512vbmi", "neon"): the kernel, or null for a name that
// is unknown or a kernel this processor cannot run.
FB_Kernel FB_KernelNamed(const char *name);

// The name of a kernel, or "unknown".
const char *FB_KernelName(FB_Kernel kernel);

// The fastest kernel this processor runs: AVX-512 VBMI where there is one; else AVX2 or NEON
// where it measures faster than the portable kernel (once, the first time this is asked); else
// portable.
FB_Kernel FB_AutomaticKernel(void);

// The kernel FB_Convert8To32 uses: the one the environment variable FX_KERNEL names, where this
// processor runs it; else the automatic choice.
FB_Kernel FB_ChosenKernel(void);
