// The framework's effect hooks and settings in the live host: they forward to the library
// loaded now.
#include "live/build.h"
#include "live/carry.h"
#include "live/effect.h"
#include "live/sync.h"
#include "live/tools.h"
#include "os/os.h"

#include "app/host.h"
#include "fxframe.h"
#include "kit/par.h"
#include "os/threads.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <stdio.h>
#include <string.h>

#include <set>

int32_t VIS_Width, VIS_Height, VIS_Depth;

static LIV_Effect current;

// Every library loaded and not yet freed, freed at the end.
static std::set<void *> loaded;

void *LIV_Load(const std::string &path, const DataFile **files, int32_t *fileCount,
               std::string *why, void *compiled) {
    // A library's table of files puts itself in place as it is loaded: it is taken from there
    // and the table in use put back until the library is used.
    int32_t count = 0;
    const DataFile *before = DATA_Files(&count);
    DATA_SetFiles(NULL, 0);
    void *library = compiled ? OS_LoadCompiled(compiled) : OS_LoadLibrary(path, why);
    *files = DATA_Files(fileCount);
    DATA_SetFiles(before, count);
    if (library)
        loaded.insert(library);
    return library;
}

bool LIV_Open(const std::string &path, const std::string &source, LIV_Effect *effect,
              std::string *why, void *compiled) {
    void *library = LIV_Load(path, &effect->files, &effect->fileCount, why, compiled);
    if (!library)
        return false;
    LIV_FreshData(source, &effect->files, &effect->fileCount);
    if (!effect->files && !LIV_Tools().carried.empty() &&
        !LIV_ReadCarried(&effect->files, &effect->fileCount, why)) {
        LIV_FreeLibrary(library);
        return false;
    }
    const EffectHooks *h = (const EffectHooks *)OS_Symbol(library, "FXLIVE_Hooks");
    if (!h || !h->width || !h->height || !h->depth || !h->init || !h->frame || !h->shutdown) {
        *why = "the library lacks a setting or a hook (VIS_Width, VIS_Height, VIS_Depth, "
               "VIS_Init, VIS_Frame, VIS_Shutdown)";
        LIV_FreeLibrary(library);
        return false;
    }
    *effect = LIV_Effect{library, *h,           *h->width, *h->height,
                         *h->depth, effect->files, effect->fileCount};
    return true;
}

void LIV_Use(const LIV_Effect &effect) {
    current = effect;
    VIS_Width = effect.width;
    VIS_Height = effect.height;
    VIS_Depth = effect.depth;
    DATA_SetFiles(effect.files, effect.fileCount);
}

const LIV_Effect &LIV_Current(void) { return current; }

// The effect of a host whose first build failed: an empty picture until a good save.
static int32_t LIV_WaitInit(uint8_t *) { return 1; }
static void LIV_WaitFrame(uint8_t *buffer, float) {
    memset(buffer, 0, (size_t)VIS_Width * VIS_Height);
}
static void LIV_WaitShutdown(void) {}

LIV_Effect LIV_Waiting(void) {
    static int32_t width = 320, height = 240, depth = 8;
    EffectHooks hooks = {&width, &height, &depth, LIV_WaitInit, LIV_WaitFrame, LIV_WaitShutdown};
    return LIV_Effect{NULL, hooks, width, height, depth, NULL, 0};
}

int32_t LIV_EffectDead;
int32_t LIV_HookLimit = 2;
void (*LIV_AfterCrash)(void);

// A hook of the library's, watched: a crash or a hook that does not come back within 2 s stops
// the effect, said on the terminal and over the picture, and the host goes on.
struct LIV_Call {
    uint8_t *buffer;
    float at;
    int32_t ready;
};

// Once a worker thread is left in a band, no library is unloaded again: it may run in any of them.
static bool KeepLibraries;

void LIV_FreeLibrary(void *library) {
    if (KeepLibraries || !loaded.erase(library))
        return;
    OS_FreeLibrary(library);
}

void LIV_FreeLibraries(void) {
    while (!KeepLibraries && !loaded.empty())
        LIV_FreeLibrary(*loaded.begin());
}

static const char *InHook; // the hook running, for an exit() from it

const char *LIV_Guard(const char *hook, void (*call)(void *), void *context) {
    InHook = hook;
    const char *fault = OS_Guarded(call, context, LIV_HookLimit);
    InHook = NULL;
    return fault;
}

// An exit() from a hook ends the host with the effect's code; it is said, and the folder of the
// host's builds removed (the library that called exit() stays: it is running).
static void LIV_OnExit(int code) {
    if (!InHook)
        return;
    if (code >= 0)
        fprintf(stderr, "live: the effect called exit(%d) in %s: the host ends with it\n", code,
                InHook);
    else
        fprintf(stderr, "live: the effect called exit() in %s: the host ends with it\n", InHook);
    InHook = NULL;
    LIV_Cleanup();
}

void LIV_SayExit(void) {
    // The folder's name is made first: what is made before a handler is installed outlives it.
    LIV_Folder();
    OS_AtExit(LIV_OnExit);
}

const char *LIV_AfterFault(void) {
    const char *place = OS_FaultPlace();
    int32_t left = PAR_Abandon();
    if (left && !KeepLibraries)
        fprintf(stderr, "live: %d worker thread%s did not come back from a PAR_Rows band: left to "
                        "it, the workers made anew; no effect's library is unloaded from now on\n",
                left, left == 1 ? "" : "s");
    KeepLibraries = KeepLibraries || left;
    return place;
}

static bool LIV_Watched(const char *hook, void (*call)(void *), LIV_Call *c) {
    if (LIV_EffectDead)
        return false;
    const char *fault = LIV_Guard(hook, call, c);
    if (!fault)
        return true;
    const char *place = LIV_AfterFault();
    static char notice[128];
    if (!strcmp(fault, "stuck"))
        snprintf(notice, sizeof notice, "effect stuck in %s (over %d s; --limit sets it)", hook,
                 LIV_HookLimit);
    else if (place)
        snprintf(notice, sizeof notice, "effect crashed in %s (%s), from %s", place, fault, hook);
    else
        snprintf(notice, sizeof notice, "effect crashed in %s (%s)", hook, fault);
    // A start-up that fails is said by whoever started it (the host goes on with the effect
    // before it, or ends); a frame's or shutdown's, here.
    bool init = !strcmp(hook, "VIS_Init");
    fprintf(stderr, "live: %s%s\n", notice, init ? "" : "; the next good save takes its place");
    if (init)
        FAIL_Say(notice);
    HOST_Notice(notice);
    LIV_EffectDead = 1;
    if (LIV_AfterCrash)
        LIV_AfterCrash();
    return false;
}

static void LIV_Init(void *c) { ((LIV_Call *)c)->ready = current.hooks.init(((LIV_Call *)c)->buffer); }
static void LIV_Frame(void *c) { current.hooks.frame(((LIV_Call *)c)->buffer, ((LIV_Call *)c)->at); }
static void LIV_Shutdown(void *) { current.hooks.shutdown(); }

int32_t VIS_Init(uint8_t *buffer) {
    LIV_EffectDead = 0; // a new effect, or the old one again
    LIV_Call c = {buffer, 0, 0};
    return LIV_Watched("VIS_Init", LIV_Init, &c) ? c.ready : 0;
}

uint32_t LIV_FramesDrawn;

void VIS_Frame(uint8_t *buffer, float seconds) {
    LIV_FramesDrawn++;
    double at = LIV_EffectTime(seconds);
    HOST_ShowTime(1, (float)at);
    if (!SND_Playing()) // with music the shell has set the music's time, in double already
        SYNC_SetTime(at); // the tracks at the live clock's time
    LIV_Call c = {buffer, (float)at, 0};
    LIV_Watched("VIS_Frame", LIV_Frame, &c);
}

void VIS_Shutdown(void) {
    LIV_Call c = {NULL, 0, 0};
    LIV_Watched("VIS_Shutdown", LIV_Shutdown, &c);
}
