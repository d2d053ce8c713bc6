// PNG through LodePNG, the codec the framework reads pictures with.
#include "render/png.h"

#include <lodepng.h>

#include <stdlib.h>

// Writes image.rgb as 24-bit RGB, so it must hold width*height*3 bytes; returns an empty string or
// the codec's error text.
std::string PngWrite(const std::string &path, const RgbImage &image) {
    unsigned error = lodepng_encode24_file(path.c_str(), image.rgb.data(), (unsigned)image.width,
                                           (unsigned)image.height);
    return error ? lodepng_error_text(error) : "";
}

std::string PngRead(const std::string &path, RgbImage *image) {
    unsigned char *rgb = NULL;
    unsigned width = 0, height = 0;
    unsigned error = lodepng_decode24_file(&rgb, &width, &height, path.c_str());
    if (!error) {
        image->width = (int)width;
        image->height = (int)height;
        // Copies the decoded pixels into the vector, three bytes each: a 4x2 picture gives 24
        // bytes.
        image->rgb.assign(rgb, rgb + (size_t)width * height * 3);
    }
    // The codec's buffer is freed on both paths, once its pixels are copied.
    free(rgb);
    return error ? lodepng_error_text(error) : "";
}
