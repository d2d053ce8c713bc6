// The live host: an effect built as a shared library, run in a window, rebuilt and swapped in
// whenever its source is saved, with its clock under the keyboard.
#pragma once

#include "data/data.h"
#include "platform/os.h"

#include <stdint.h>

#include <string>
#include <vector>

// Every file the items (files, or folders for every file under them, in order) name.
std::vector<std::string> LIV_CarriedFiles(const std::vector<std::string> &items);

// The files the toolset carries (--data) as they are now: a file put in a folder carried since the
// start is among them.
std::vector<std::string> LIV_CarriedNow(void);

// Files read now into a table of the host's own, each named by its path relative to base. False,
// with the reason, when one cannot be read.
bool LIV_ReadTable(const std::vector<std::string> &paths, const std::string &base,
                   const DataFile **files, int32_t *count, std::string *why);

// The files the toolset carries, read now into a table named from the toolset's carriedBase.
bool LIV_ReadCarried(const DataFile **files, int32_t *count, std::string *why);

// An effect whose build described it (its add_effect line) and whose DATA holds other files now
// than those its table was built with (a file added to a folder since the build ran), or whose
// library was made without its table (TinyCC's program): its files read from disk instead, a
// change said once. False where its table is up to date.
bool LIV_FreshData(const std::string &source, const DataFile **files, int32_t *count);

// The files an effect's DATA items name now.
std::vector<std::string> LIV_DataNow(const struct LIV_EffectFile &e);

// The effect loaded now, in the forwarders of effect.cpp.
struct LIV_Effect {
    void *library;
    int32_t width, height, depth;
    int32_t (*init)(uint8_t *);
    void (*frame)(uint8_t *, float);
    void (*shutdown)(void);
    const DataFile *files; // the files built into the library with it, its own table
    int32_t fileCount;
};

// How effects are built here: the compiler, its options, the glue built in beside each effect,
// and where the build's tables of files and the project are (a build tree's live host), or the
// files given to carry (the SDK's).
struct LIV_Toolset {
    std::string compiler;
    std::vector<std::string> compile; // for every object: the language, optimisation, includes
    std::vector<std::string> shared;  // for a library
    std::vector<std::string> link;    // after the objects: the host's names, the runtime
    std::string suffix;               // of a library
    std::string glue;                 // live/export.cpp, wherever it is
    std::string data;                 // the build's tables of files, or ""
    std::string root;                 // the project's folder, or ""
    std::vector<std::string> carried; // items to carry (--data): files, folders; or none
    std::string carriedBase;          // the folder they are named from
    std::string libraries;            // the SDK's, a folder for each width in it; "" in a tree
    std::string editor;               // the sync editor's program
    std::string quick;                // TinyCC, the quick stage's compiler for C effects, or ""
                                      // ("in memory": the host's own libtcc)
    std::vector<std::string> quickOptions;  // its options for a library
    std::vector<std::string> quickIncludes; // where it finds the framework's header
};

// The toolset of this host, as its build or the folder it was installed in says (tree.cpp,
// package.cpp or sdk.cpp); compiler, when not empty, in place of its own.
LIV_Toolset LIV_DefaultTools(const std::string &compiler);

// Linux's way of building effects (unix.cpp) with the framework's headers in includes and the
// glue at glue: compiler where given, else FX_CXX, else fallback.
LIV_Toolset LIV_UnixTools(const std::string &compiler, const std::string &fallback,
                          const std::vector<std::string> &includes, const std::string &glue);

// Builds source as a program of its own beside it (NAME.exe), 32-bit where narrow, with the
// files the toolset carries built in and its window titled title ("cname" where empty);
// *program receives its path. False, with the reason.
bool LIV_BuildProgram(const std::string &source, bool narrow, const std::string &title,
                      std::string *program, std::string *why);

// The toolset in use, set once at the start.
const LIV_Toolset &LIV_Tools(void);
void LIV_SetTools(const LIV_Toolset &tools);

// A folder of our own for the libraries (under the system's temporary folder): each build gets a
// new name, since the loader would hand back the library already loaded for a name it has seen.
const std::string &LIV_Folder(void);

// What NAME.demo, written by the build, says of a demo.
struct LIV_DemoFile {
    std::string name, table, root, music, sync;
    float beatsPerMinute;
    int32_t rowsPerBeat, width, height; // 0: the defaults
    std::vector<std::pair<std::string, std::string>> parts; // name, source
};

// Reads a demo's description: false, with "FILE:LINE: what is wrong", for anything the build
// would not have written. A copy with Windows' line ends reads the same.
bool LIV_ReadDemoFile(const std::string &path, LIV_DemoFile *demo, std::string *why);

// What NAME.files, written by the build beside a program's table of files, says of it: the
// effect's source, the folder its files' names are relative to (its add_effect line's), each
// DATA item and each file built in, all whole paths.
struct LIV_EffectFile {
    std::string path; // the description's own
    std::string name, source, root;
    std::vector<std::string> data, files;
};

// Reads an effect's description, as LIV_ReadDemoFile reads a demo's.
bool LIV_ReadEffectFile(const std::string &path, LIV_EffectFile *effect, std::string *why);

// The description the build wrote for the effect in source (LIV_Tools().data): the one that names
// it, else (unless exactly) one whose source has its file name (a copy of an effect, edited
// elsewhere). False for none; one that cannot be read is said once and passed over.
bool LIV_Describe(const std::string &source, LIV_EffectFile *found, bool exactly = false);

// Where the track files of base go under root, when the effect's DATA does not carry that folder
// (its program built would not play them): a word for the user saying so and what to do; "" when
// it does.
std::string LIV_Uncarried(const LIV_EffectFile &effect, const std::string &root,
                          const std::string &base);

// The first line of a compiler's log that names the fault and the line after it: an error of the
// compiler's, or the linker's own word (what is undefined, or defined twice) rather than
// collect2's "ld returned 1"; collect2's where there is nothing else, "" for nothing at all.
std::string LIV_FirstErrorOf(const std::string &log);

// The files a make rule (the compiler's dependency output) names after its target.
std::vector<std::string> LIV_ReadDepends(const std::string &rule);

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

// ---- A demo (demo.cpp): its run the host's own, each part a library of its own --------------

// Reads the demo's description (NAME.demo, made by the build beside its tables), builds its
// table and every part, and makes the demo the effect in use. False, with the reason, on failure.
bool LIV_DemoStart(const std::string &description, std::string *why);

// The sources of its parts, in order, with their stamps as built.
const std::vector<std::string> &LIV_DemoSources(void);
const std::vector<std::string> &LIV_DemoStamps(void);

// The name of part i, as its add_demo line gives it; "" for none.
std::string LIV_DemoPartName(int32_t i);

// The folder a demo's track files are saved under: its add_demo line's CMakeLists.txt's.
std::string LIV_DemoTrackFolder(void);

// The base its track files are named by (its SYNC line's, else "sync").
std::string LIV_DemoTrackBase(void);

// Starts the sync editor beside the host on DOCUMENT.rocket in folder (made from the track files
// of base where there is none yet): the host finds it as it finds any editor. Said on failure.
// The tempo, where above 0, gives the editor's beat lines and its rows' times.
void LIV_StartEditor(const std::string &folder, const std::string &base, const std::string &name,
                     float beatsPerMinute, int32_t rowsPerBeat);

// The base an effect's source names its track files by (its SYNC_SetBase), else "sync".
std::string LIV_SourceTrackBase(const std::string &source);

// The tempo its source's SYNC_SetTempo gives, else 0 for each.
void LIV_SourceTempo(const std::string &source, float *beatsPerMinute, int32_t *rowsPerBeat);

// The tempo the demo's TEMPO gives, else 0 for each.
void LIV_DemoTempo(float *beatsPerMinute, int32_t *rowsPerBeat);

// Swaps the library built for part i in, the other parts going on as they were: the old part
// ends, the new one starts; one that cannot start gives way to the old one again (false).
bool LIV_DemoSwap(int32_t i, const LIV_Effect &next);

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

// Frames the effect's frame hook has drawn, for knowing when a new effect's first picture is out.
extern uint32_t LIV_FramesDrawn;

// The clock: keys that pause, step and rewind it; the effect's time for the loop's time.
void LIV_ClockKey(int32_t key);
double LIV_EffectTime(double loopSeconds);

// The clock held (1) or running (0), and moved to a time: what P and the arrows do, for the sync
// editor too. With music, the music is paused and moved with it.
void LIV_Hold(bool paused);
bool LIV_Held(void);
void LIV_GoTo(double seconds);

// Reads FX_SYNC_PORT (1 to 65535; 1338 unless set) and, where the host is to look for an editor
// (look: --editor or --join), resolves FX_SYNC_HOST (127.0.0.1 unless set), once, at start.
// False, with the reason, for a port that is not one; a host that cannot be resolved is said on
// the terminal, and no editor is looked for.
bool LIV_SyncSettings(bool look, std::string *why);

// The clock was stepped or moved by a key: the editor is told the row even while paused.
void LIV_SyncSeeked(void);

// Writes every track's file at root + "/" + its name by the base (sync/sync.h), the folders made,
// each file written beside its place and renamed over it; a track with fewer keys than its file
// had keeps the old file as NAME.track~. Every track is tried. Returns how many could not be
// written; *said names each failure with its cause, and each file kept.
int32_t LIV_SaveTracks(const std::string &root, std::string *said);

// The folder an effect's track files are saved under, as the build reads them: the folder of its
// add_effect line's CMakeLists.txt where the build describes it; else the project's for a source
// inside it, the source's own for one outside.
std::string LIV_TrackRoot(const std::string &source);

// A sync editor: connects when one listens (on FX_SYNC_HOST:FX_SYNC_PORT, 127.0.0.1:1338 unless
// set), tried again each second without stalling a frame; follows its pause, row and save, and
// tells it the row. Called between passes of the loop; saves go under root (LIV_SaveTracks).
// Where an effect is described, a save whose files its DATA does not carry says so, once.
void LIV_SyncPoll(const std::string &folder, const LIV_EffectFile *described = NULL);
