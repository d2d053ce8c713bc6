// Watching the sources (an effect's, or a demo's parts') in a thread of its own: a save starts a
// build at once, and a build's end is known as the compiler exits, so the frame loop only takes
// the result. What the system tells of folders and processes is os/os.h's.
#include "live/build.h"
#include "live/tools.h"
#include "os/os.h"

#include "os/threads.h"

#include <stdio.h>

#include <atomic>

namespace {
std::vector<std::string> sources;
std::vector<std::string> stamps; // each source as last built
std::string building;            // the library being built, while one is
int32_t buildingSource;          // whose
double savedAt;                  // when the source being built was saved
std::string refused;             // the quick stage's error for the save being built, else ""
OS_Process compiler;             // the running build
OS_Watch *watch;
OS_Thread watcher;
std::atomic<bool> stopping;
OS_Lock *doneLock;
bool done; // a build ended, its result in result
LIV_BuildResult result;
std::atomic<uint32_t> starts; // builds started
} // namespace

// Folders, not files: editors save by writing a new file and renaming it over the old one.
static void LIV_Watch(const std::vector<std::string> &files) {
    for (const std::string &file : files) {
        size_t slash = file.find_last_of("/\\");
        OS_WatchFolder(watch, slash == std::string::npos ? "." : file.substr(0, slash + 1));
    }
}

// A build's end handed to the frame loop; one never taken gives way to the newer.
static void LIV_Post(const LIV_BuildResult &ended) {
    OS_Take(doneLock);
    if (done && !result.library.empty())
        OS_RemoveFile(result.library);
    if (done && result.compiled)
        OS_FreeLibrary(result.compiled);
    result = ended;
    done = true;
    OS_Give(doneLock);
}

// A C source's quick stage, before its optimising build starts: what TinyCC makes is handed
// over at once; what it refuses is left to the optimising build, its reason kept to be said.
// With no optimising compiler, TinyCC's build is the only one, handed over however it went:
// true then.
static bool LIV_Quick(int32_t source) {
    refused.clear();
    if (!LIV_QuickFor(sources[source]))
        return false;
    bool alone = LIV_Tools().compiler.empty();
    LIV_BuildResult quick = {};
    quick.source = source;
    quick.savedAt = savedAt;
    quick.stage = alone ? LIV_ONLY : LIV_QUICK;
    quick.ok = LIV_BuildQuick(sources[source], &quick.library, &quick.compiled, &refused);
    if (alone)
        quick.errors = refused;
    if (quick.ok || alone)
        LIV_Post(quick);
    else if (!quick.library.empty())
        OS_RemoveFile(quick.library);
    return alone;
}

static void LIV_StopRunning(void) {
    LIV_CancelBuild();
    compiler = 0;
    if (!building.empty())
        OS_RemoveFile(building);
    building.clear();
}

// When the save that changed the stamp was: the newest of the files a source is made from (a
// header's, where a header was saved).
static double LIV_SavedAt(const std::vector<std::string> &files) {
    double newest = 0, at;
    int64_t size;
    for (const std::string &file : files)
        if (OS_FileTime(file, &at, &size) && at > newest)
            newest = at;
    return newest > 0 ? newest : OS_WallSeconds();
}

// An editor writing in place cuts the file first: a source of no bytes is a save under way,
// waited for (a second at the most) rather than built, however late the system tells of the rest.
static void LIV_AwaitWritten(const std::string &source) {
    double at;
    int64_t size = 0;
    for (int i = 0; i < 50 && OS_FileTime(source, &at, &size) && size == 0; i++)
        OS_Nap(20);
}

// A save starts a build of the newest source. A save of the source being built stops that build
// first: a compiler that never ends (an include of a pipe, say) holds nothing up. Another source
// saved meanwhile waits for the build running: its stamp still differs when that build ends.
static void LIV_Saved(void) {
    for (size_t i = 0; i < sources.size(); i++) {
        std::vector<std::string> files;
        LIV_AwaitWritten(sources[i]);
        std::string now = LIV_Stamp(sources[i], &files);
        if (now == stamps[i])
            continue;
        LIV_Watch(files); // the source may include another header now
        if (!building.empty() && buildingSource != (int32_t)i)
            continue;
        if (!building.empty()) {
            fprintf(stderr, "live: a newer save: the build running is stopped\n");
            LIV_StopRunning();
        }
        stamps[i] = now;
        savedAt = LIV_SavedAt(files);
        if (LIV_Quick((int32_t)i)) {
            starts++;
            continue;
        }
        compiler = LIV_StartBuild(sources[i], &building);
        if (!compiler) {
            building.clear();
            continue;
        }
        buildingSource = (int32_t)i;
        starts++;
    }
}

static void LIV_Reap(void) {
    LIV_BuildResult ended;
    if (!LIV_BuildEnded(&ended.ok, &ended.errors))
        return;
    ended.library = building;
    ended.source = buildingSource;
    ended.savedAt = savedAt;
    ended.stage = LIV_QuickFor(sources[ended.source]) ? LIV_OPTIMISED : LIV_ONLY;
    ended.refused = refused;
    ended.compiled = NULL;
    building.clear();
    compiler = 0;
    // What it was built from is known now: a header new to it is watched, and a change made
    // to one while it was built is seen.
    std::vector<std::string> files;
    LIV_Stamp(sources[ended.source], &files);
    LIV_Watch(files);
    LIV_Post(ended);
}

static void LIV_WatchLoop(void *) {
    LIV_Saved(); // a save while the first build ran
    while (OS_WatchWait(watch, compiler) != OS_WOKEN || !stopping) {
        LIV_Saved();
        if (!building.empty()) {
            LIV_Reap();
            if (building.empty())
                LIV_Saved(); // a source saved while another was being built
        }
    }
}

void LIV_StartWatching(const std::vector<std::string> &files,
                       const std::vector<std::string> &built) {
    sources = files;
    stamps = built;
    watch = OS_WatchStart();
    doneLock = OS_NewLock();
    for (const std::string &source : sources) {
        std::vector<std::string> taken;
        LIV_Stamp(source, &taken);
        LIV_Watch(taken);
    }
    watcher = OS_StartThread(LIV_WatchLoop, NULL);
}

bool LIV_TakeBuild(LIV_BuildResult *taken) {
    if (!doneLock)
        return false;
    OS_Take(doneLock);
    bool was = done;
    if (done)
        *taken = result;
    done = false;
    OS_Give(doneLock);
    return was;
}

uint32_t LIV_BuildsStarted(void) { return starts; }

void LIV_StopWatching(void) {
    if (watcher) {
        stopping = true;
        OS_WatchWake(watch);
        OS_JoinThread(watcher);
        watcher = 0;
    }
    LIV_StopRunning();
    LIV_BuildResult left = {};
    if (LIV_TakeBuild(&left) && !left.library.empty())
        OS_RemoveFile(left.library);
    if (left.compiled)
        OS_FreeLibrary(left.compiled);
    if (watch)
        OS_WatchEnd(watch);
    watch = NULL;
}
