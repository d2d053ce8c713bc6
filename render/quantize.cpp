// A palette for a GIF frame of any colours: exact where the frame has 256 or fewer.
#include "render/record.h"

#include <string.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

static uint32_t REC_Pixel(const uint8_t *p) {
    return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
}

static bool REC_Exact(const uint8_t *rgb, size_t pixels, uint8_t *indices, uint32_t *palette) {
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < pixels; i++) {
        uint32_t c = REC_Pixel(rgb + i * 3);
        auto found = seen.find(c);
        if (found == seen.end()) {
            if (seen.size() == 256)
                return false;
            found = seen.emplace(c, (uint8_t)seen.size()).first;
            palette[found->second] = c;
        }
        indices[i] = found->second;
    }
    return true;
}

static int REC_Bin(uint32_t c) {
    return (int)((c >> 9 & 0x7C00) | (c >> 6 & 0x3E0) | (c >> 3 & 0x1F));
}

static int REC_Distance(uint32_t a, uint32_t b) {
    int dr = (int)(a >> 16 & 255) - (int)(b >> 16 & 255),
        dg = (int)(a >> 8 & 255) - (int)(b >> 8 & 255);
    int db = (int)(a & 255) - (int)(b & 255);
    return 2 * dr * dr + 4 * dg * dg + db * db;
}

void REC_Quantize(const uint8_t *rgb, size_t pixels, uint8_t *indices, uint32_t *palette) {
    memset(palette, 0, 256 * sizeof *palette);
    if (REC_Exact(rgb, pixels, indices, palette))
        return;
    std::vector<uint64_t> count(32768), sum(32768 * 3);
    for (size_t i = 0; i < pixels; i++) {
        int bin = REC_Bin(REC_Pixel(rgb + i * 3));
        count[bin]++;
        for (int k = 0; k < 3; k++)
            sum[bin * 3 + k] += rgb[i * 3 + k];
    }
    std::vector<int> bins;
    for (int b = 0; b < 32768; b++)
        if (count[b])
            bins.push_back(b);
    size_t kept = std::min<size_t>(256, bins.size());
    std::partial_sort(bins.begin(), bins.begin() + kept, bins.end(),
                      [&](int a, int b) { return count[a] > count[b]; });
    for (size_t p = 0; p < kept; p++) {
        int b = bins[p];
        palette[p] = (uint32_t)(sum[b * 3] / count[b]) << 16 |
                     (uint32_t)(sum[b * 3 + 1] / count[b]) << 8 |
                     (uint32_t)(sum[b * 3 + 2] / count[b]);
    }
    std::vector<int> nearest(32768, -1); // per bin, worked out once
    for (size_t i = 0; i < pixels; i++) {
        uint32_t c = REC_Pixel(rgb + i * 3);
        int bin = REC_Bin(c);
        if (nearest[bin] < 0) {
            int best = 0;
            for (size_t p = 1; p < kept; p++)
                if (REC_Distance(c, palette[p]) < REC_Distance(c, palette[best]))
                    best = (int)p;
            nearest[bin] = best;
        }
        indices[i] = (uint8_t)nearest[bin];
    }
}
