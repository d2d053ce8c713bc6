// The effect in use: a library loaded, its hooks called through the host's guard, swapped for
// another.
#pragma once

#include "data/data.h"
#include "demo/part.h"

#include <stdint.h>

#include <string>
#include <vector>

// The effect loaded now, in the forwarders of effect.cpp.
struct LIV_Effect {
    void *library;
    EffectHooks hooks;            // the library's own (demo/part.c)
    int32_t width, height, depth; // its mode as opened, kept past the library's end
    const DataFile *files;        // the files built into the library with it, its own table
    int32_t fileCount;
};

// 1 once the effect in use has crashed or got stuck: its hooks are not called again.
extern int32_t LIV_EffectDead;

// The seconds a hook may take before it is called stuck and left (--limit; 2 unless given).
extern int32_t LIV_HookLimit;

// Called after a hook crashed or got stuck, to put back what it left half done (a demo's part's
// settings in place of the demo's); null for none.
extern void (*LIV_AfterCrash)(void);

// After a hook was left by a jump (a crash or a stuck hook): the row bands' call it cut short is
// given up (workers left in a band keep every library loaded from then on, said once). Returns
// where the fault happened when it was not on the hook's own thread ("a PAR_Rows band"), else null.
const char *LIV_AfterFault(void);

// Unloads a library that has run, unless a worker thread left in a band may still be in it.
void LIV_FreeLibrary(void *library);

// Unloads every library still loaded (at the end, after the last hook: Windows cannot remove a
// loaded library's file), under the same condition.
void LIV_FreeLibraries(void);

// A hook of the effect's (hook names it for the words said) called through OS_Guarded with the
// host's limit; an exit() inside it is said as the effect's (LIV_SayExit).
const char *LIV_Guard(const char *hook, void (*call)(void *), void *context);

// Installed at the start: an effect's exit() from a hook is said, and the host's folder removed.
void LIV_SayExit(void);

// Loads a built library (or one compiled in memory, where compiled is not null), its table of
// files (null, 0 for none) taken aside, the table in use left as it was. Null, with the reason,
// on failure.
void *LIV_Load(const std::string &path, const DataFile **files, int32_t *fileCount,
               std::string *why, void *compiled = NULL);

// Opens a built library (or one compiled in memory) of source and reads its settings and hooks,
// its files from disk where its DATA changed since its build (LIV_FreshData). False, with the
// reason, on failure; what was compiled is freed then.
bool LIV_Open(const std::string &path, const std::string &source, LIV_Effect *effect,
              std::string *why, void *compiled = NULL);

// The effect that stands in while the first build has failed: an empty picture, 320 x 240, 8 bits.
LIV_Effect LIV_Waiting(void);

// Makes effect the one the framework's hooks call, with its settings and its files.
void LIV_Use(const LIV_Effect &effect);

// The effect in use now.
const LIV_Effect &LIV_Current(void);

// Frames the effect's frame hook has drawn, for knowing when a new effect's first picture is out.
extern uint32_t LIV_FramesDrawn;
