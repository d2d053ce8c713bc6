// PNG through libpng's simplified interface.
#include "render/png.h"

#include <png.h>

#include <string.h>

std::string PngWrite(const std::string &path, const RgbImage &image) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)image.width;
    png.height = (png_uint_32)image.height;
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, NULL))
        return png.message;
    return "";
}

std::string PngRead(const std::string &path, RgbImage *image) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return png.message;
    png.format = PNG_FORMAT_RGB;
    image->width = (int)png.width;
    image->height = (int)png.height;
    image->rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, NULL, image->rgb.data(), 0, NULL)) {
        std::string why = png.message;
        png_image_free(&png);
        return why;
    }
    return "";
}
