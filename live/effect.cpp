// The framework's effect hooks and settings in the live host: they forward to the library
// loaded now.
#include "live/live.h"

#include "display/ddraw.h"
#include "effect/vis.h"
#include "sync/sync.h"

#include <dlfcn.h>

int32_t VIS_Width, VIS_Height, VIS_Depth;

static LIV_Effect current;

bool LIV_Open(const std::string &path, LIV_Effect *effect, std::string *why) {
    // A library's table of files puts itself in place as it is loaded: it is taken from there
    // and the table in use put back until the library is used.
    int32_t count = 0;
    const DataFile *before = DATA_Files(&count);
    DATA_SetFiles(NULL, 0);
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    effect->files = DATA_Files(&effect->fileCount);
    DATA_SetFiles(before, count);
    if (!library) {
        *why = dlerror();
        return false;
    }
    // Pointers to the settings and the hooks, from live/export.cpp.
    auto find = [library](const char *name) {
        void **at = (void **)dlsym(library, name);
        return at ? *at : nullptr;
    };
    int32_t *w = (int32_t *)find("FXLIVE_Width"), *h = (int32_t *)find("FXLIVE_Height");
    int32_t *d = (int32_t *)find("FXLIVE_Depth");
    *effect = LIV_Effect{library,
                         w ? *w : 0,
                         h ? *h : 0,
                         d ? *d : 0,
                         (int32_t(*)(uint8_t *))find("FXLIVE_Init"),
                         (void (*)(uint8_t *, float))find("FXLIVE_Frame"),
                         (void (*)(void))find("FXLIVE_Shutdown"),
                         effect->files,
                         effect->fileCount};
    if (!w || !h || !d || !effect->init || !effect->frame || !effect->shutdown) {
        *why = "the library lacks a setting or a hook (VIS_Width, VIS_Height, VIS_Depth, "
               "VIS_Init, VIS_Frame, VIS_Shutdown)";
        dlclose(library);
        return false;
    }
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

int32_t VIS_Init(uint8_t *buffer) { return current.init(buffer); }

void VIS_Frame(uint8_t *buffer, float seconds) {
    float at = LIV_EffectTime(seconds);
    ReadoutSeconds = at;
    SYNC_SetTime(at); // the tracks at the live clock's time
    current.frame(buffer, at);
}

void VIS_Shutdown(void) { current.shutdown(); }
