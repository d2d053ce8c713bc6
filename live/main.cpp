// The live host: fxlive EFFECT.cpp runs the effect in a window, and each time its source (or an
// effect header it includes) is saved, builds it again and swaps the new one in at the next
// frame, the clock running on. A build or a start-up that fails leaves the old effect running.
#include "live/live.h"

#include "app/host.h"
#include "fxframe.h"
#include "picture/picture.h"
#include "sound/sound.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static std::string Source; // the effect's source, or the demo's description
static bool Demo;
static timespec SavedAt;    // when the source of the effect swapped in last was saved
static bool Announce;       // a new effect is in; its first picture is yet to be drawn
static uint32_t SwapFrames; // frames drawn when it came in

static double LIV_Since(const timespec &t) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (double)(now.tv_sec - t.tv_sec) + (now.tv_nsec - t.tv_nsec) / 1e9;
}

// The hook's exception or refusal is said on the terminal; the program goes on. The shape the
// frame is shown at is the new effect's own: none unless it asks again.
static bool LIV_Start(void) {
    bool ok = HOST_Init();
    if (!ok)
        fprintf(stderr, "live: %s\n",
                HOST_Failure()[0]  ? HOST_Failure()
                : FAIL_Reason()[0] ? FAIL_Reason()
                                   : "VIS_Init returned 0");
    HOST_Forgive();
    return ok;
}

static void LIV_Stop(void) {
    if (!HOST_Shutdown())
        fprintf(stderr, "live: %s\n", HOST_Failure());
    HOST_Forgive();
}

static bool LIV_SameMode(const LIV_Effect &a, const LIV_Effect &b) {
    return a.width == b.width && a.height == b.height && a.depth == b.depth;
}

// A new effect (or part) is in: its first picture is to be announced.
static void LIV_Swapped(void) {
    Announce = true;
    SwapFrames = LIV_FramesDrawn;
}

// The old effect's shutdown, the new one's start-up, in the new mode where it changed; a new
// effect that cannot start gives way to the old one again.
// The music goes on across the swap when the new effect plays the same.
static void LIV_Swap(const LIV_Effect &next) {
    LIV_Effect old = LIV_Current();
    SND_Keep(1);
    LIV_Stop();
    LIV_Use(next);
    bool moved = !LIV_SameMode(old, next);
    bool started = (!moved || HOST_ChangeMode()) && LIV_Start();
    if (started) {
        SND_Keep(0);
        dlclose(old.library);
        HOST_Notice(NULL);
        LIV_Swapped();
        return;
    }
    // The old effect again, its music still kept: it goes on where it was heard.
    fprintf(stderr, "live: the new effect was refused; the one before goes on\n");
    LIV_Use(old);
    if (moved)
        HOST_ChangeMode();
    LIV_Start();
    SND_Keep(0);
    dlclose(next.library);
    HOST_Notice("init failed");
}

// A new effect's first picture is out once the pass that drew it has ended (drawn, presented,
// flipped): the time from the save to it is said.
static void LIV_Announce(void) {
    if (!Announce || LIV_FramesDrawn == SwapFrames)
        return;
    Announce = false;
    fprintf(stderr, "live: swapped in %.3f s after the save\n", LIV_Since(SavedAt));
}

// Between passes of the loop: what the watching thread started or finished since the last.
static void LIV_Poll(void) {
    static uint32_t starts;
    LIV_Announce();
    if (LIV_BuildsStarted() != starts) {
        starts = LIV_BuildsStarted();
        HOST_Notice("building...");
    }
    LIV_BuildResult ended;
    if (!LIV_TakeBuild(&ended))
        return;
    LIV_Effect next;
    std::string why = ended.errors;
    if (ended.ok && LIV_Open(ended.library, &next, &why)) {
        SavedAt = ended.savedAt;
        if (!Demo)
            LIV_Swap(next);
        else if (LIV_DemoSwap(ended.source, next))
            LIV_Swapped();
    } else {
        fprintf(stderr, "live: the build failed; the effect before it goes on\n%s\n", why.c_str());
        HOST_Notice("build failed");
    }
    unlink(ended.library.c_str());
}

// The first build, waited for: without an effect there is nothing to run. A demo's parts are
// each built.
static bool LIV_FirstBuild(void) {
    std::string why;
    if (Demo) {
        if (!LIV_DemoStart(Source, &why)) {
            fprintf(stderr, "live: the demo could not be built:\n%s\n", why.c_str());
            return false;
        }
        LIV_StartWatching(LIV_DemoSources(), LIV_DemoStamps());
        return true;
    }
    LIV_Effect first;
    std::string stamp = LIV_Stamp(Source);
    if (!LIV_BuildNow(Source, &first, &why)) {
        fprintf(stderr, "live: %s could not be built:\n%s\n", Source.c_str(), why.c_str());
        return false;
    }
    LIV_Use(first);
    LIV_StartWatching({Source}, {stamp});
    return true;
}

int main(int argc, char **argv) {
    // A demo by its name: the description its build made (or one given as a path).
    std::string arg = argc == 2 ? argv[1] : "", demo = arg;
    if (arg.find('/') == std::string::npos)
        demo = std::string(FX_LIVE_DATA "/") + arg + ".demo";
    Demo = demo.size() > 5 && !demo.compare(demo.size() - 5, 5, ".demo") &&
           access(demo.c_str(), R_OK) == 0;
    if (argc != 2 || (!Demo && access(argv[1], R_OK) != 0)) {
        fprintf(stderr, "usage: %s EFFECT.cpp | DEMO (a readable effect source, or a demo's "
                        "name)\n", argv[0]);
        return 2;
    }
    Source = Demo ? demo : argv[1];
    std::string why;
    if (!LIV_SyncSettings(&why)) {
        fprintf(stderr, "live: %s\n", why.c_str());
        return 2;
    }
    SND_UseVorbis(); // any effect may be swapped in: every decoder is at hand
    SND_UseModule();
    PIC_UsePng();
    if (!LIV_FirstBuild()) {
        LIV_StopWatching();
        LIV_Cleanup();
        return 1;
    }
    HOST_SetWindowed(1);
    HOST_SetEndless(1); // a demo at its music's end goes on, for more editing
    HOST_ShowTime(1, 0);
    HOST_SetKeyHook(LIV_ClockKey);
    fprintf(stderr,
            "live: %s; save %s to swap it in. P pauses, Left/Right step 1 s (0.1 s with "
            "Shift), Home goes to 0, Space shows the time, Esc quits.\n",
            Demo ? argv[1] : Source.c_str(), Demo ? "a part's source" : "it");
    if (!HOST_StartUp(NULL, NULL, SW_SHOWDEFAULT)) {
        LIV_StopWatching();
        LIV_Cleanup();
        return 1;
    }
    std::string folder = Demo ? LIV_DemoTrackFolder() : LIV_TrackRoot(Source);
    MSG msg = {};
    while (HOST_Pass(&msg) != HOST_QUIT) {
        LIV_Poll();
        LIV_SyncPoll(folder);
    }
    int code = HOST_Finish(&msg);
    LIV_StopWatching();
    LIV_Cleanup();
    ExitProcess((UINT)code);
}
