// The recorder's pictures from the frame: scaled by a whole factor or fitted to a size, and a
// GIF's palette made of distinct colours.
#include "render/scale.h"

#include "platform/fit.h"

#include <string.h>

#include <algorithm>
#include <vector>

// Nearest-neighbour by a whole factor; what does not fit the picture's size is cut. Each row is
// widened once and copied for the rows that repeat it.
void REC_Scale(const uint8_t *from, int32_t fromW, int bytes, int32_t scale, int32_t w,
               int32_t h, uint8_t *to) {
    size_t rowBytes = (size_t)w * bytes;
    for (int32_t y = 0; y < h; y++) {
        uint8_t *out = to + (size_t)y * rowBytes;
        if (y % scale) {
            memcpy(out, out - rowBytes, rowBytes);
            continue;
        }
        const uint8_t *row = from + (size_t)(y / scale) * fromW * bytes;
        if (bytes == 3) {
            for (int32_t x = 0; x < w; x++) {
                const uint8_t *p = row + (size_t)(x / scale) * 3;
                out[x * 3] = p[0], out[x * 3 + 1] = p[1], out[x * 3 + 2] = p[2];
            }
        } else {
            for (int32_t x = 0; x < w; x++)
                out[x] = row[x / scale];
        }
    }
}

// Into a picture of its own size, the frame where the fit rule puts it (its shape kept, the
// largest whole factor or, where none fits, the largest fraction), black around it.
void REC_Fit(const uint8_t *from, int32_t fromW, int32_t fromH, int32_t w, int32_t h,
             uint8_t *to) {
    RECT at = FIT_Frame(w, h, fromW, fromH);
    int32_t aw = at.right - at.left, ah = at.bottom - at.top;
    memset(to, 0, (size_t)w * h * 3);
    for (int32_t y = 0; y < ah; y++) {
        const uint8_t *row = from + (size_t)((int64_t)y * fromH / ah) * fromW * 3;
        uint8_t *out = to + ((size_t)(at.top + y) * w + at.left) * 3;
        for (int32_t x = 0; x < aw; x++)
            memcpy(out + x * 3, row + (size_t)((int64_t)x * fromW / aw) * 3, 3);
    }
}

// Each colour once in the palette: pixels of a colour that stands at several indices all take
// its first, and the entries left over get colours of their own. FFmpeg's GIF encoder merges
// equal entries and, in the version here, scrambles the pixels when it does.
void REC_Distinct(uint8_t *indices, size_t count, uint32_t *palette) {
    uint8_t first[256];
    for (int i = 0; i < 256; i++) {
        first[i] = (uint8_t)i;
        for (int j = 0; j < i; j++)
            if (palette[j] == palette[i] && first[j] == j) {
                first[i] = (uint8_t)j;
                break;
            }
    }
    for (size_t k = 0; k < count; k++)
        indices[k] = first[indices[k]];
    uint32_t spare = 0x010203u;
    for (int i = 0; i < 256; i++) {
        if (first[i] == i)
            continue;
        bool taken = true;
        while (taken) { // a colour no entry has
            spare += 0x0B0705u;
            spare &= 0xFFFFFFu;
            taken = false;
            for (int j = 0; j < 256 && !taken; j++)
                taken = palette[j] == spare;
        }
        palette[i] = spare;
    }
}
