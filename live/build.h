// Building effects: the compiler started and heard, the quick stage, stamps of what a build read,
// and the thread that builds each save.
#pragma once

#include "live/effect.h"
#include "os/os.h"

#include <stdint.h>

#include <string>
#include <vector>

// The first line of a compiler's log that names the fault and the line after it: an error of the
// compiler's, or the linker's own word (what is undefined, or defined twice) rather than
// collect2's "ld returned 1"; collect2's where there is nothing else, "" for nothing at all.
std::string LIV_FirstErrorOf(const std::string &log);

// The files a make rule (the compiler's dependency output) names after its target.
std::vector<std::string> LIV_ReadDepends(const std::string &rule);

// Starts building source into a new library in the background, with the table of files its
// add_effect line builds into it where the build made one. Returns the compiler's process, or
// 0 when it cannot start.
OS_Process LIV_StartBuild(const std::string &source, std::string *library);

// Whether source is an effect in C (by its name).
bool LIV_IsC(const std::string &source);

// Whether a save of source is built in two stages: a quick one (TinyCC, a C source only) at
// once, then the optimising one.
bool LIV_QuickFor(const std::string &source);

// The quick stage: source built by TinyCC, into memory (*compiled, for LIV_Open) or into a new
// library file (*library), waited for (a few seconds at most). False, with its first error, when
// it refuses the source.
bool LIV_BuildQuick(const std::string &source, std::string *library, void **compiled,
                    std::string *errors);

// Builds source into a library and opens it, waiting for the compiler: the first build. *stamp
// receives the stamp of what it was built from. False, with the compiler's first error or the
// loader's reason, on failure.
bool LIV_BuildNow(const std::string &source, LIV_Effect *effect, std::string *stamp,
                  std::string *why);

// Builds the table of files at path (one the build made) into a library, waiting. Returns the
// library's path, or "" with the reason.
std::string LIV_BuildTable(const std::string &path, std::string *why);

// Stops the build running, the compiler and whatever it started.
void LIV_CancelBuild(void);

// At the end: no build left running, and the host's folder of libraries and logs removed.
void LIV_Cleanup(void);

// Whether the build started last has ended; then *ok says how, and *errors holds the compiler's
// first error.
bool LIV_BuildEnded(bool *ok, std::string *errors);

// The source, the headers the compiler said it includes and the files its table builds in (or
// the toolset carries), as they are on disk: a change of any one changes the stamp. *files, where
// given, receives their paths.
std::string LIV_Stamp(const std::string &source, std::vector<std::string> *files = NULL);

// The stages of a build: the one of a C++ effect, or of a C effect the quick then the optimised.
enum LIV_Stage { LIV_ONLY, LIV_QUICK, LIV_OPTIMISED };

// A build that ended: the library it made, of which source (its place in those watched), how it
// went, and when its source was saved.
struct LIV_BuildResult {
    std::string library;
    int32_t source;
    bool ok;
    std::string errors;
    double savedAt;  // on OS_WallSeconds' clock
    LIV_Stage stage;
    void *compiled;      // the quick stage's effect compiled in memory, else null
    std::string refused; // the quick stage's first error where it refused the source, else ""
};

// From now on a thread watches the sources (and the effect headers they include) and builds each
// on its save, one build at a time; built holds their stamps as last built.
void LIV_StartWatching(const std::vector<std::string> &sources,
                       const std::vector<std::string> &built);

// The build that ended since the last call, if one did; the taker removes its library file.
bool LIV_TakeBuild(LIV_BuildResult *ended);

// How many builds the thread has started.
uint32_t LIV_BuildsStarted(void);

// Stops the thread and any build it started, and removes what they left.
void LIV_StopWatching(void);
