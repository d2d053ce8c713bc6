// The framework's bitmap font, for whatever draws text into a frame of its own.
#pragma once

#include <stdint.h>

#define FONT_CELL_W 6 // a character's cell: the glyph and the gap to the next
#define FONT_CELL_H 8
#define FONT_GLYPH_H 7

// The seven rows of the character's glyph, five bits a row, the leftmost pixel in bit 4; null for
// a space or a character the font lacks (outside printable ASCII).
const uint8_t *FONT_Glyph(int32_t c);
