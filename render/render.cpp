// The headless renderer's frames: the effect's hook and the framework's own path, read back.
#include "render/render.h"

#include "app/app.h"
#include "display/ddraw.h"
#include "fxframe.h"
#include "frame/frame.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <stdlib.h>
#include <string.h>

int32_t RND_Start(void) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SND_Silent = 1; // music is decoded into recordings, never played
    return WIN_StartUp(NULL, SW_SHOWDEFAULT);
}

float RND_Seconds(int64_t n, double fps) { return (float)((double)n / fps); }

bool RND_ParseTime(const char *text, float *seconds) {
    char *end = NULL;
    const char *slash = strchr(text, '/');
    if (slash) {
        long long n = strtoll(text, &end, 10);
        if (end != slash || n < 0)
            return false;
        double fps = strtod(slash + 1, &end);
        if (*end || !(fps > 0))
            return false;
        *seconds = RND_Seconds(n, fps);
        return true;
    }
    *seconds = strtof(text, &end);
    return *text && !*end && *seconds >= 0;
}

// One pixel of the back buffer in the display's format, as 8-bit red, green and blue.
static void RND_ToRgb(const uint8_t *p, int32_t depth, uint8_t *rgb) {
    if (depth == 16) {
        uint32_t v = (uint32_t)p[0] | (uint32_t)p[1] << 8;
        uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        rgb[0] = (uint8_t)(r << 3 | r >> 2), rgb[1] = (uint8_t)(g << 2 | g >> 4);
        rgb[2] = (uint8_t)(b << 3 | b >> 2);
    } else { // 24 and 32 bits: blue, green, red in memory
        rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
    }
}

static void RND_FrameHook(void *seconds) { VIS_Frame(FrameBuffer, *(float *)seconds); }

bool RND_Frame(float seconds, bool readout, RgbImage *image, std::string *why) {
    SND_Cue(seconds); // the music where the picture is: a module's order and row
    SYNC_SetTime(seconds);
    if (!WIN_Guard("VIS_Frame", RND_FrameHook, &seconds)) {
        *why = Failure;
        return false;
    }
    FB_Present();
    // Pictures are the effect's alone unless the readout is asked for: its figure is the
    // renderer's own rate, not the effect's.
    if (readout) {
        DDRAW_SetFpsVisible(1);
        DDRAW_CountFrame(); // as the flip would write it
    }
    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    if (BackSurface->Lock(NULL, &desc, 0, NULL) != DD_OK) {
        *why = "the back buffer could not be locked";
        return false;
    }
    int32_t depth = VIS_Depth == 8 ? 32 : VIS_Depth;
    image->width = VIS_Width;
    image->height = VIS_Height;
    image->rgb.resize((size_t)VIS_Width * VIS_Height * 3);
    for (int32_t y = 0; y < VIS_Height; y++) {
        const uint8_t *row = (const uint8_t *)desc.lpSurface + (size_t)y * desc.lPitch;
        uint8_t *out = &image->rgb[(size_t)y * VIS_Width * 3];
        for (int32_t x = 0; x < VIS_Width; x++)
            RND_ToRgb(row + (size_t)x * depth / 8, depth, out + (size_t)x * 3);
    }
    BackSurface->Unlock(NULL);
    return true;
}
