// The recorder's loop: each frame drawn at its exact time, scaled, and written; a progress line
// on a terminal, one summary line at the end; a stop on Ctrl+C or SIGTERM closes the file.
#include "render/record.h"

#include "render/render.h"
#include "render/scale.h"
#include "render/video.h"

#include "app/host.h"
#include "fxframe.h"
#include "frame/frame.h"
#include "os/os.h"
#include "sound/sound.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdlib.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <vector>

enum REC_Kind { REC_PNGS = -1 }; // beside the video kinds

static volatile sig_atomic_t REC_Stop; // the signal that asked to stop, or 0

static void REC_OnSignal(int signal) { REC_Stop = signal; }

// Ctrl+C, SIGTERM and a closed terminal stop a recording at any moment, its start included: the
// handlers go in before anything else, so that no other (SDL's) takes the signal first.
static void REC_CatchSignals(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = REC_OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, NULL);
}

// What a name asks for: numbered pictures by a %d pattern (frame-%05d.png), else a video by its
// ending; a % that starts no pattern is a character of a video's name like any other. -2 for no
// known ending, -3 for a pattern that is not one of PNG pictures.
static int REC_KindOf(const std::string &path) {
    size_t dot = path.rfind('.');
    std::string ending = dot == std::string::npos ? "" : path.substr(dot);
    for (char &c : ending)
        c = (char)tolower((unsigned char)c);
    size_t at = path.find('%');
    size_t end = at == std::string::npos ? at : path.find_first_not_of("0123456789", at + 1);
    if (end != std::string::npos && path[end] == 'd') {
        if (ending == ".png" && path.find('%', end) == std::string::npos)
            return REC_PNGS;
        return -3;
    }
    if (ending == ".png" && at != std::string::npos)
        return -3;
    return ending == ".mp4"    ? VID_MP4
           : ending == ".webm" ? VID_WEBM
           : ending == ".mkv"  ? VID_MKV
           : ending == ".gif" ? VID_GIF
                              : -2;
}

struct REC_Run {
    REC_Options options;
    int kind;
    int32_t scale, width, height; // the picture written
    int64_t frames;
    double rate;              // frames a second of the file
    int32_t tickNum, tickDen; // a frame lasts tickNum / tickDen seconds: frame n is at n ticks
    int32_t audioRate = 0;    // the sound track's frames a second; 0 with none
    std::vector<int16_t> sound;
    std::string temp; // video: written here, renamed when finished
    VID_Out *video = nullptr;
    RgbImage frame;
    std::vector<uint8_t> rgb, indices, scaledIndices;
    uint32_t palette[256];
};

// The sound frame at the start of picture n: exactly n / fps seconds in, rounded down.
static int64_t REC_SoundAt(const REC_Run *r, int64_t n) {
    return n * r->tickNum * r->audioRate / r->tickDen;
}

// The music from picture n's time to the next's, after the picture.
static bool REC_Sound(REC_Run *r, int64_t n, std::string *why) {
    int32_t count = (int32_t)(REC_SoundAt(r, n + 1) - REC_SoundAt(r, n));
    r->sound.resize((size_t)count * 2);
    SND_Render(r->sound.data(), count);
    return VID_WriteAudio(r->video, r->sound.data(), count, why);
}

static bool REC_Write(REC_Run *r, int64_t n, std::string *why) {
    const REC_Options &o = r->options;
    if (!RND_Frame((double)n * r->tickNum / r->tickDen, o.readout, &r->frame, why))
        return false;
    if (r->audioRate && !REC_Sound(r, n, why))
        return false;
    if (o.width)
        REC_Fit(r->frame.rgb.data(), VIS_Width, VIS_Height, r->width, r->height, r->rgb.data());
    else
        REC_Scale(r->frame.rgb.data(), VIS_Width, 3, r->scale, r->width, r->height, r->rgb.data());
    if (r->kind == REC_PNGS) {
        char name[4096];
        snprintf(name, sizeof name, o.path.c_str(), (int)n);
        RgbImage picture{r->width, r->height, r->rgb};
        errno = 0;
        *why = PngWrite(name, picture);
        if (!why->empty()) // the codec's own word is bare: the file and the cause
            *why = std::string(name) + ": " + *why +
                   (errno ? std::string(" (") + strerror(errno) + ")" : "");
        return why->empty();
    }
    if (r->kind != VID_GIF)
        return VID_WriteRgb(r->video, r->rgb.data(), why);
    // 8-bit effects go straight from the palette, unless the readout is drawn over them.
    if (VIS_Depth == 8 && !o.readout && !o.width) {
        REC_Scale(FrameBuffer, VIS_Width, 1, r->scale, r->width, r->height, r->indices.data());
        for (int i = 0; i < 256; i++)
            r->palette[i] = Palette[i] & 0xFFFFFFu;
    } else {
        REC_Quantize(r->rgb.data(), r->rgb.size() / 3, r->indices.data(), r->palette);
    }
    REC_Distinct(r->indices.data(), r->indices.size(), r->palette);
    return VID_WriteIndexed(r->video, r->indices.data(), r->palette, why);
}

static void REC_Progress(const REC_Run &r, int64_t done, double start, bool last) {
    static double shown;
    double now = OS_Seconds();
    if (!isatty(2) || (!last && now - shown < 0.25))
        return;
    shown = now;
    double rate = done / (now - start > 0 ? now - start : 1e-9);
    fprintf(stderr, "\r  frame %lld of %lld, %.0f frames a second, %.0f s left   %s",
            (long long)done, (long long)r.frames, rate, (r.frames - done) / (rate > 0 ? rate : 1),
            last ? "\n" : "");
}

// Picture size, scale, frame count and rate, from the options and the effect's settings.
static std::string REC_Plan(REC_Run *r) {
    const REC_Options &o = r->options;
    r->scale = o.scale;
    if (!r->scale) // video sites blur small pictures: at least 720 rows for H.264
        r->scale = r->kind == VID_MP4 || r->kind == VID_WEBM
                       ? (int32_t)fmin(16, fmax(1, ceil(720.0 / VIS_Height)))
                       : 1;
    r->width = o.width ? o.width : VIS_Width * r->scale;
    r->height = o.width ? o.height : VIS_Height * r->scale;
    if ((r->kind == VID_MP4 || r->kind == VID_WEBM) && (r->width | r->height) & 1) {
        // 4:2:0 wants even sizes: an odd last column or row is cut, and said
        fprintf(stderr, "record: the picture is %dx%d rather than %dx%d: H.264 and VP9 take even sides\n",
                r->width & ~1, r->height & ~1, r->width, r->height);
        r->width &= ~1;
        r->height &= ~1;
    }
    if (r->width < 2 || r->height < 2 || (int64_t)r->width * r->height > 8192 * 8192)
        return "a picture of " + std::to_string(r->width) + "x" + std::to_string(r->height) +
               " cannot be recorded";
    r->rate = (double)o.fps / o.fpsDen;
    r->tickNum = o.fpsDen, r->tickDen = o.fps;
    // GIF counts time in hundredths: up to 50 fps each frame is shown at its own time, rounded to
    // the hundredth (delays of 3, 3 and 4 for 30 fps). Faster, delays would fall under the two
    // hundredths browsers honour, so whole hundredths of two or more are taken, and said.
    if (r->kind == VID_GIF && r->rate > 50) {
        int delay = (int)fmax(2, lround(100.0 / r->rate));
        double asked = r->rate;
        r->rate = 100.0 / delay;
        r->tickNum = delay, r->tickDen = 100;
        if (fabs(r->rate - asked) > 1e-9)
            fprintf(stderr,
                    "GIF counts time in hundredths of a second: %.4g fps becomes %.4g fps "
                    "(%d/100 s a frame)\n",
                    asked, r->rate, delay);
    }
    // Sound where the effect plays music and the format carries it; GIF and PNG have none.
    if (o.audio && SND_Playing() && (r->kind == VID_MP4 || r->kind == VID_MKV || r->kind == VID_WEBM))
        r->audioRate = SND_Rate();
    r->frames = (int64_t)llround(o.seconds * r->rate);
    if (r->frames < 1)
        r->frames = 1;
    size_t pixels = (size_t)r->width * r->height;
    r->rgb.resize(pixels * 3);
    r->indices.resize(pixels);
    return "";
}

static bool REC_Open(REC_Run *r, std::string *why) {
    if (r->kind == REC_PNGS)
        return true;
    r->video = VID_Open(r->temp, (VID_Kind)r->kind, r->width, r->height, r->tickNum, r->tickDen,
                        r->audioRate, r->options.quality, why);
    return r->video != nullptr;
}

static int REC_Fail(REC_Run *r, const std::string &why, int status) {
    fprintf(stderr, "%s: %s\n", r->options.path.c_str(), why.c_str());
    if (r->video)
        VID_Abort(r->video);
    if (!r->temp.empty())
        remove(r->temp.c_str());
    return status;
}

// Can the file be made at all? Tried before the effect starts, and left as it was.
static bool REC_Writable(const std::string &path) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    fclose(f);
    remove(path.c_str());
    return true;
}

// A stopped recording ends as a shell says a process ended by the signal: 128 + its number.
static int REC_Status(void) { return REC_Stop ? 128 + REC_Stop : 0; }

static bool REC_IsFolder(const std::string &path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

int REC_Record(const REC_Options &options) {
    REC_CatchSignals();
    REC_Run run;
    REC_Run *r = &run;
    r->options = options;
    r->kind = REC_KindOf(options.path);
    if (r->kind == -2)
        return REC_Fail(r,
                        "the name must end in .mp4, .webm, .mkv or .gif, or be a %d pattern ending in "
                        ".png (frame-%05d.png) for numbered PNG pictures",
                        2);
    if (r->kind == -3)
        return REC_Fail(r,
                        "a %d pattern numbers PNG pictures: one %d (or %05d), the name ending in "
                        ".png (frame-%05d.png); a video's name takes none",
                        2);
    if (r->kind != REC_PNGS && REC_IsFolder(options.path))
        return REC_Fail(r, "is a folder, not a file name", 2);
    // A video is written beside its name and renamed when finished, so that no half-written
    // file ever has the name; each recorder writes its own (its process number in the name), so
    // that two recording to one name lose nothing of each other's. Numbered pictures are tried
    // with the first one's name.
    std::string probe = options.path + "." + std::to_string((long)getpid()) + ".partial";
    if (r->kind == REC_PNGS) {
        char first[4096];
        snprintf(first, sizeof first, options.path.c_str(), 0);
        probe = first;
    }
    if (!REC_Writable(probe))
        return REC_Fail(r, "cannot be written: " + std::string(strerror(errno)), 2);
    if (!RND_Start())
        return REC_Fail(r, "the effect did not start", 1);
    if (!r->options.seconds) // a demo lasts as long as its music
        r->options.seconds = HOST_Length() > 0 ? HOST_Length() : 10;
    std::string why = REC_Plan(r);
    if (!why.empty())
        return REC_Fail(r, why, 2);
    if (r->kind != REC_PNGS)
        r->temp = probe;
    if (!REC_Open(r, &why))
        return REC_Fail(r, why, 2);
    double start = OS_Seconds();
    int64_t n = 0;
    for (; n < r->frames && !REC_Stop; n++) {
        if (!REC_Write(r, n, &why))
            return REC_Fail(r, why, HOST_Failure()[0] ? 1 : 2);
        REC_Progress(*r, n + 1, start, false);
    }
    REC_Progress(*r, n, start, true);
    if (REC_Stop && n == 0) // stopped before its first frame: a file with no picture is no video
        return REC_Fail(r, "stopped before its first frame; nothing is written", REC_Status());
    if (r->video) {
        VID_Out *video = r->video;
        r->video = nullptr;
        if (!VID_Close(video, &why) || rename(r->temp.c_str(), options.path.c_str()) != 0)
            return REC_Fail(r, why.empty() ? strerror(errno) : why, 2);
    }
    double took = OS_Seconds() - start;
    fprintf(stderr,
            "%s: %s%lld frames of %dx%d at %.6g fps (%.4g s of the effect)%s, in %.1f s: "
            "%.0f frames a second\n",
            options.path.c_str(), REC_Stop ? "stopped; " : "", (long long)n, r->width, r->height,
            r->rate, n / r->rate, r->audioRate ? " with its music" : "", took,
            n / (took > 0 ? took : 1e-9));
    return REC_Status();
}
