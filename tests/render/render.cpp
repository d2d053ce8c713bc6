// Renders an effect without a display. The framework starts up as the program does, on SDL's
// dummy video driver; for each time asked, the effect draws, the framework's own palette,
// conversion and presentation code put the frame in the back buffer, and that is the picture.
//   NAME_render --out FILE.png SECONDS          one picture
//   NAME_render --reference DIR SECONDS...      compares DIR/NAME-SECONDS.png pixel by pixel;
//                                               with FX_UPDATE_REFERENCES=1 writes them instead
#include "app/app.h"
#include "display/ddraw.h"
#include "effect/vis.h"
#include "frame/frame.h"
#include "tests/render/png.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// One pixel of the back buffer in the display's format, as 8-bit red, green and blue.
static void ToRgb(const uint8_t *p, int32_t depth, uint8_t *rgb) {
    if (depth == 16) {
        uint32_t v = (uint32_t)p[0] | (uint32_t)p[1] << 8;
        uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        rgb[0] = (uint8_t)(r << 3 | r >> 2), rgb[1] = (uint8_t)(g << 2 | g >> 4);
        rgb[2] = (uint8_t)(b << 3 | b >> 2);
    } else { // 24 and 32 bits: blue, green, red in memory
        rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
    }
}

static bool Render(float seconds, RgbImage *image) {
    VIS_Frame(FrameBuffer, seconds);
    FB_Present();
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    if (BackSurface->Lock(NULL, &desc, 0, NULL) != DD_OK)
        return false;
    int32_t depth = VIS_Depth == 8 ? 32 : VIS_Depth;
    image->width = VIS_Width;
    image->height = VIS_Height;
    image->rgb.assign((size_t)VIS_Width * VIS_Height * 3, 0);
    for (int32_t y = 0; y < VIS_Height; y++)
        for (int32_t x = 0; x < VIS_Width; x++)
            ToRgb((const uint8_t *)desc.lpSurface + (size_t)y * desc.lPitch + x * depth / 8, depth,
                  &image->rgb[((size_t)y * VIS_Width + x) * 3]);
    BackSurface->Unlock(NULL);
    return true;
}

// Empty when the two are the same; else the first pixel that differs.
static std::string Difference(const RgbImage &expected, const RgbImage &actual) {
    char text[160];
    if (expected.width != actual.width || expected.height != actual.height) {
        snprintf(text, sizeof text, "size %dx%d, expected %dx%d", actual.width, actual.height,
                 expected.width, expected.height);
        return text;
    }
    for (size_t i = 0; i < actual.rgb.size(); i += 3) {
        const uint8_t *e = &expected.rgb[i], *a = &actual.rgb[i];
        if (memcmp(e, a, 3) != 0) {
            int pixel = (int)(i / 3);
            snprintf(
                text, sizeof text,
                "first difference at pixel (%d, %d): expected #%02X%02X%02X, got #%02X%02X%02X",
                pixel % actual.width, pixel / actual.width, e[0], e[1], e[2], a[0], a[1], a[2]);
            return text;
        }
    }
    return "";
}

static int Reference(const char *dir, int count, char **times) {
    const char *update = getenv("FX_UPDATE_REFERENCES");
    bool write = update && strcmp(update, "1") == 0;
    int failures = 0;
    for (int i = 0; i < count; i++) {
        std::string path = std::string(dir) + "/" + FX_EFFECT_NAME + "-" + times[i] + ".png";
        RgbImage actual, expected;
        if (!Render(strtof(times[i], NULL), &actual)) {
            fprintf(stderr, "%s: the back buffer could not be locked\n", path.c_str());
            return 1;
        }
        std::string why = write ? PngWrite(path, actual) : PngRead(path, &expected);
        if (!why.empty() && !write)
            why += " (a new effect? FX_UPDATE_REFERENCES=1 writes its pictures)";
        else if (!write)
            why = Difference(expected, actual);
        printf("%s: %s\n", path.c_str(), why.empty() ? (write ? "written" : "same") : why.c_str());
        failures += !why.empty();
    }
    return failures ? 1 : 0;
}

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    bool out = argc == 4 && !strcmp(argv[1], "--out");
    bool reference = argc >= 4 && !strcmp(argv[1], "--reference");
    if (!out && !reference) {
        fprintf(stderr, "usage: %s --out FILE.png SECONDS | --reference DIR SECONDS...\n", argv[0]);
        return 2;
    }
    if (!WIN_StartUp(NULL, SW_SHOWDEFAULT))
        return 1;
    if (reference)
        return Reference(argv[2], argc - 3, argv + 3);
    RgbImage image;
    std::string why = Render(strtof(argv[3], NULL), &image) ? PngWrite(argv[2], image)
                                                            : "the back buffer could not be locked";
    if (!why.empty()) {
        fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
        return 1;
    }
    return 0;
}
