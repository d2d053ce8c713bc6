// The headless renderer's frames: the effect's hook and the framework's own path, read back.
#include "render/render.h"

#include "app/host.h"
#include "fxframe.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <stdlib.h>
#include <string.h>

int32_t RND_Start(void) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SND_Silent = 1; // music is decoded into recordings, never played
    return HOST_StartUp(NULL, NULL, SW_SHOWDEFAULT);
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

bool RND_Frame(float seconds, bool readout, RgbImage *image, std::string *why) {
    SND_Cue(seconds); // the music where the picture is: a module's order and row
    SYNC_SetTime(seconds);
    if (!HOST_Draw(seconds)) {
        *why = HOST_Failure();
        return false;
    }
    // Pictures are the effect's alone unless the readout is asked for: its figure is the
    // renderer's own rate, not the effect's.
    if (readout) {
        DDRAW_SetFpsVisible(1);
        HOST_WriteReadout();
    }
    image->width = VIS_Width;
    image->height = VIS_Height;
    image->rgb.resize((size_t)VIS_Width * VIS_Height * 3);
    if (!HOST_ReadPicture(image->rgb.data())) {
        *why = "the back buffer could not be locked";
        return false;
    }
    return true;
}
