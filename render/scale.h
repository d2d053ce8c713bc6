// The recorder's pictures from the frame (scale.cpp).
#pragma once

#include <stddef.h>
#include <stdint.h>

// Nearest-neighbour by a whole factor: from, fromW pixels of bytes each a row, into w x h at to;
// what does not fit the picture's size is cut.
void REC_Scale(const uint8_t *from, int32_t fromW, int bytes, int32_t scale, int32_t w, int32_t h,
               uint8_t *to);

// Into a w x h picture of RGB, the frame where the fit rule puts it, black around it.
void REC_Fit(const uint8_t *from, int32_t fromW, int32_t fromH, int32_t w, int32_t h, uint8_t *to);

// Each colour once in the palette: indices of a repeated colour take its first entry, and the
// entries left over get colours of their own.
void REC_Distinct(uint8_t *indices, size_t count, uint32_t *palette);
