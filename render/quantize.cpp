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

// A colour's cell on a grid of that many bits a component.
static uint32_t REC_Cell(uint32_t c, int bits) {
    uint32_t keep = (0xFFu << (8 - bits)) & 0xFFu;
    return c & (keep << 16 | keep << 8 | keep);
}

static int REC_Distance(uint32_t a, uint32_t b) {
    int dr = (int)(a >> 16 & 255) - (int)(b >> 16 & 255),
        dg = (int)(a >> 8 & 255) - (int)(b >> 8 & 255);
    int db = (int)(a & 255) - (int)(b & 255);
    return 2 * dr * dr + 4 * dg * dg + db * db;
}

struct REC_Tally {
    uint64_t count, r, g, b;
};

// The frame's colours gathered in cells: the coarsest grid (5 to 8 bits a component) with at
// least 256 cells in use, so that every entry of the palette is used.
static int REC_Gather(const uint8_t *rgb, size_t pixels,
                      std::unordered_map<uint32_t, REC_Tally> *cells) {
    for (int bits = 5;; bits++) {
        cells->clear();
        for (size_t i = 0; i < pixels; i++) {
            const uint8_t *p = rgb + i * 3;
            REC_Tally &t = (*cells)[REC_Cell(REC_Pixel(p), bits)];
            t.count++, t.r += p[0], t.g += p[1], t.b += p[2];
        }
        if (cells->size() >= 256 || bits == 8)
            return bits;
    }
}

void REC_Quantize(const uint8_t *rgb, size_t pixels, uint8_t *indices, uint32_t *palette) {
    memset(palette, 0, 256 * sizeof *palette);
    if (REC_Exact(rgb, pixels, indices, palette))
        return;
    std::unordered_map<uint32_t, REC_Tally> cells;
    int bits = REC_Gather(rgb, pixels, &cells);
    std::vector<std::pair<uint32_t, REC_Tally>> busiest(cells.begin(), cells.end());
    size_t kept = std::min<size_t>(256, busiest.size());
    std::partial_sort(busiest.begin(), busiest.begin() + kept, busiest.end(),
                      [](const auto &a, const auto &b) { return a.second.count > b.second.count; });
    for (size_t p = 0; p < kept; p++) {
        const REC_Tally &t = busiest[p].second;
        palette[p] = (uint32_t)(t.r / t.count) << 16 | (uint32_t)(t.g / t.count) << 8 |
                     (uint32_t)(t.b / t.count);
    }
    // A kept cell's pixels take its own entry, so that every entry is used; the others the
    // nearest entry, worked out once a cell.
    std::unordered_map<uint32_t, uint8_t> nearest;
    for (size_t p = 0; p < kept; p++)
        nearest.emplace(busiest[p].first, (uint8_t)p);
    for (size_t i = 0; i < pixels; i++) {
        uint32_t c = REC_Pixel(rgb + i * 3), cell = REC_Cell(c, bits);
        auto found = nearest.find(cell);
        if (found == nearest.end()) {
            size_t best = 0;
            for (size_t p = 1; p < kept; p++)
                if (REC_Distance(c, palette[p]) < REC_Distance(c, palette[best]))
                    best = p;
            found = nearest.emplace(cell, (uint8_t)best).first;
        }
        indices[i] = found->second;
    }
}
