// The headless renderer's frames: the effect's hook and the framework's own path, read back.
#include "render/render.h"

#include "app/host.h"
#include "data/data.h"
#include "fxframe.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

int32_t RND_Start(void) {
    SND_Silent = 1; // music is decoded into recordings, never played
    return HOST_StartUp(NULL);
}

double RND_Seconds(int64_t n, double fps) { return (double)n / fps; }

// The framework's reader of numbers, without its exponent: a time is written as people write it.
bool RND_Number(const char *text, double *value) {
    return text && !strpbrk(text, "eE") && DATA_Real(text, 0, HUGE_VAL, value);
}

// Seconds as the recorder takes them (at most a day), or a frame at a rate, "N/FPS".
bool RND_ParseTime(const char *text, double *seconds) {
    double value = 0;
    const char *slash = strchr(text, '/');
    if (slash) {
        std::string frame(text, (size_t)(slash - text));
        double n = 0, fps = 0;
        if (frame.find('.') != std::string::npos || !RND_Number(frame.c_str(), &n) ||
            !RND_Number(slash + 1, &fps) || !(fps > 0))
            return false;
        value = n / fps;
    } else if (!RND_Number(text, &value)) {
        return false;
    }
    if (value > RND_MAX_SECONDS)
        return false;
    *seconds = value;
    return true;
}

// The time in double to the music and the tracks, as the frame loop keeps it: a float's is off by
// a hundred-thousandth of a row at four minutes, enough for a step key to come a frame late.
bool RND_Frame(double seconds, bool readout, RgbImage *image, std::string *why) {
    SND_Cue(seconds); // the music where the picture is: a module's order and row
    SYNC_SetTime(seconds);
    if (!HOST_Draw((float)seconds)) {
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
