// An effect without a display: its pictures, its reference tests and its recordings. The
// framework starts up as the program does, on the headless provider; for each time asked the
// effect draws, and the framework's own palette, conversion and presentation put the frame in
// the back buffer, which is the picture. A TIME is seconds (2.5) or a frame at a rate (17/30).
//   NAME_render --out FILE.png TIME             one picture
//   NAME_render --reference DIR TIME...         compares DIR/NAME-TIME.png pixel by pixel;
//                                               with FX_UPDATE_REFERENCES=1 writes them instead
//   NAME_render --record FILE [--seconds S] [--fps N or N/D] [--scale N | --size WxH]
//                             [--quality CRF] [--fps-readout] [--no-audio]
//                                               records FILE.mp4, .webm, .mkv, .gif or frame-%05d.png
#include "render/record.h"
#include "render/render.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

// The effect's name, as its program NAME_render is named: one main serves every effect's tool.
static std::string EffectName(const char *program) {
    std::string name = program;
    name = name.substr(name.find_last_of("/\\") + 1);
    size_t suffix = name.rfind("_render");
    return suffix == std::string::npos ? name : name.substr(0, suffix);
}

static int Reference(const char *program, const char *dir, int count, char **times) {
    const char *update = getenv("FX_UPDATE_REFERENCES");
    bool write = update && strcmp(update, "1") == 0;
    int failures = 0;
    for (int i = 0; i < count; i++) {
        std::string path = std::string(dir) + "/" + EffectName(program) + "-" + times[i] + ".png";
        RgbImage actual, expected;
        double seconds = 0;
        std::string failed;
        if (!RND_ParseTime(times[i], &seconds)) {
            fprintf(stderr, "not a time: %s (seconds up to a day, or FRAME/FPS)\n", times[i]);
            return 2;
        }
        if (!RND_Frame(seconds, false, &actual, &failed)) {
            fprintf(stderr, "%s: %s\n", path.c_str(), failed.c_str());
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

static int Usage(const char *program, const std::string &why) {
    if (!why.empty())
        fprintf(stderr, "%s\n", why.c_str());
    fprintf(stderr,
            "usage: %s --out FILE.png TIME | --reference DIR TIME... |\n"
            "       --record FILE.mp4|.webm|.mkv|.gif|%%05d.png [options: " REC_OPTIONS "]\n"
            "       (--seconds: a demo's music's length, else 10; --quality: H.264's rate "
            "factor)\n",
            program);
    return 2;
}

int main(int argc, char **argv) {
    if (argc >= 3 && !strcmp(argv[1], "--record")) {
        REC_Options options;
        options.path = argv[2];
        std::string why = REC_ReadOptions(argc - 3, argv + 3, &options);
        return why.empty() ? REC_Record(options) : Usage(argv[0], why);
    }
    bool out = argc == 4 && !strcmp(argv[1], "--out");
    bool reference = argc >= 4 && !strcmp(argv[1], "--reference");
    double seconds = 0;
    if (!out && !reference)
        return Usage(argv[0], "");
    if (out && !RND_ParseTime(argv[3], &seconds))
        return Usage(argv[0], std::string("not a time: ") + argv[3] +
                                  " (seconds up to a day, or FRAME/FPS)");
    if (!RND_Start())
        return 1;
    if (reference)
        return Reference(argv[0], argv[2], argc - 3, argv + 3);
    RgbImage image;
    std::string why;
    if (RND_Frame(seconds, false, &image, &why))
        why = PngWrite(argv[2], image);
    if (!why.empty()) {
        fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
        return 1;
    }
    return 0;
}
