// PNG files of 8-bit RGB pixels, through LodePNG.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows without gaps, three bytes a pixel
};

// Returns an empty string, or why the file could not be written or read.
std::string PngWrite(const std::string &path, const RgbImage &image);
std::string PngRead(const std::string &path, RgbImage *image);
