// The live host: fxlive EFFECT.cpp runs the effect in a window, and each time its source (or a
// header it includes, at any depth, or a file it carries) is saved, builds it again and swaps
// the new one in at the next frame, the clock running on. A build or a start-up that fails
// leaves the old effect running.
#include "live/build.h"
#include "live/carry.h"
#include "live/demo.h"
#include "live/describe.h"
#include "live/effect.h"
#include "live/sync.h"
#include "live/tools.h"
#include "os/os.h"

#include "app/host.h"
#include "data/table.h"
#include "fxframe.h"
#include "picture/picture.h"
#include "sound/sound.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static std::string Source; // the effect's source, or the demo's description
static bool Demo;
static double SavedAt;      // when the source of the effect swapped in last was saved
static bool Announce;       // a new effect is in; its first picture is yet to be drawn
static uint32_t SwapFrames; // frames drawn when it came in
static LIV_Stage Stage;     // the stage of the build it came from
static double NoticeUntil;  // when the line over the picture that says the stage goes, or 0
static bool RefusalSaid;    // the quick compiler's refusal of the source said since it last took it
static const char *FirstFailure; // the first build's failure, over the picture at start; or null

// --editor: the sync editor, started once an effect of the user's has run its VIS_Init (its base
// and tempo are then known), on the document asked for or one of the effect's own.
struct LIV_EditorWanted {
    bool wanted;
    std::string folder, name, document;
};
static LIV_EditorWanted EditorWanted;

static void LIV_EditorOnce(void) {
    if (!EditorWanted.wanted)
        return;
    EditorWanted.wanted = false;
    LIV_StartEditor(EditorWanted.folder, EditorWanted.name, EditorWanted.document);
}

// The hook's exception or refusal is said on the terminal; the program goes on. The shape the
// frame is shown at is the new effect's own: none unless it asks again.
static std::string Refusal; // why the last start-up failed

static bool LIV_Start(void) {
    bool ok = HOST_Init();
    if (!ok) {
        Refusal = HOST_Failure()[0]  ? HOST_Failure()
                  : FAIL_Reason()[0] ? FAIL_Reason()
                                     : "VIS_Init returned 0";
        fprintf(stderr, "live: %s\n", Refusal.c_str());
    }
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
    Refusal = "the display could not take the new mode";
    bool started = (!moved || HOST_ChangeMode()) && LIV_Start();
    if (started) {
        SND_Keep(0);
        LIV_FreeLibrary(old.library);
        HOST_Notice(NULL);
        LIV_Swapped();
        LIV_EditorOnce();
        return;
    }
    // The old effect again, its music still kept: it goes on where it was heard.
    fprintf(stderr, "live: the new effect was refused; the one before goes on\n");
    LIV_Use(old);
    if (moved)
        HOST_ChangeMode();
    LIV_Start();
    SND_Keep(0);
    LIV_FreeLibrary(next.library);
    static std::string notice; // the line over the picture holds what it points at
    notice = "init failed: " + Refusal;
    HOST_Notice(notice.c_str());
}

// A new effect's first picture is out once the pass that drew it has ended (drawn, presented,
// flipped): the time from the save to it is said, with its stage's name where there are two,
// on the terminal and over the picture (the optimised stage's for a few seconds).
static void LIV_Announce(void) {
    if (NoticeUntil && OS_Seconds() > NoticeUntil) {
        NoticeUntil = 0;
        HOST_Notice(NULL);
    }
    if (!Announce || LIV_FramesDrawn == SwapFrames)
        return;
    Announce = false;
    if (LIV_EffectDead) // its first frame crashed or got stuck, as said: nothing was swapped in
        return;
    static const char *const names[] = {"", "quick: ", "optimised: "};
    static char notice[64];
    double after = OS_WallSeconds() - SavedAt;
    fprintf(stderr, "live: %sswapped in %.3f s after the save%s\n", names[Stage], after,
            Stage == LIV_QUICK ? "; the optimised build follows" : "");
    if (Stage == LIV_ONLY)
        return;
    snprintf(notice, sizeof notice,
             Stage == LIV_QUICK ? "quick %.3f s, optimising..." : "optimised %.3f s", after);
    HOST_Notice(notice);
    NoticeUntil = Stage == LIV_OPTIMISED ? OS_Seconds() + 3 : 0;
}

// Once while the quick compiler refuses the source: its saves show when the optimising build
// ends, as for C++.
static void LIV_SayRefusal(const LIV_BuildResult &ended) {
    if (ended.stage == LIV_QUICK)
        RefusalSaid = false;
    if (ended.refused.empty() || !ended.ok || RefusalSaid)
        return;
    RefusalSaid = true;
    fprintf(stderr, "live: the quick compiler refused the source, so its saves wait for the "
                    "optimising build:\n%s\n", ended.refused.c_str());
}

// "build failed", and where: a demo's part by its name, the compiler's first error without the
// folders of its file, as much as the line over the picture holds.
static const char *LIV_FailedNotice(const std::string &errors, int32_t source) {
    static std::string notice;
    std::string first = errors.substr(0, errors.find('\n'));
    size_t error = first.find(": error");
    notice = Demo ? "build failed: the part " + LIV_DemoPartName(source) : "build failed";
    if (error != std::string::npos) {
        size_t slash = first.find_last_of("/\\", error);
        notice += ": " + first.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    return notice.c_str();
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
    LIV_SayRefusal(ended);
    LIV_Effect next;
    std::string why = ended.errors;
    const std::string &source = Demo ? LIV_DemoSources()[(size_t)ended.source] : Source;
    if (ended.ok && LIV_Open(ended.library, source, &next, &why, ended.compiled)) {
        SavedAt = ended.savedAt;
        Stage = ended.stage;
        NoticeUntil = 0;
        if (!Demo)
            LIV_Swap(next);
        else if (LIV_DemoSwap(ended.source, next))
            LIV_Swapped();
    } else {
        fprintf(stderr, "live: the build failed; the effect before it goes on\n%s\n", why.c_str());
        HOST_Notice(LIV_FailedNotice(why, ended.source));
    }
    OS_RemoveFile(ended.library);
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
    std::string stamp;
    if (!LIV_BuildNow(Source, &first, &stamp, &why)) {
        // The window opens all the same, the error over an empty picture, and the next good save
        // starts the effect.
        fprintf(stderr, "live: %s could not be built:\n%s\nlive: the next good save starts it\n",
                Source.c_str(), why.c_str());
        FirstFailure = LIV_FailedNotice(why, 0);
        first = LIV_Waiting();
    }
    LIV_Use(first);
    LIV_StartWatching({Source}, {stamp});
    return true;
}

static const char Usage[] =
    "usage: fxlive [--compiler PATH] [--data FILE-OR-FOLDER]... [--editor [DOC.rocket] | --join]\n"
    "              [--no-quick] [--limit S]\n"
    "              EFFECT.cpp | EFFECT.c | NAME\n"
    "       fxlive --exe [--32] [--title TEXT] [--compiler PATH] [--data FILE-OR-FOLDER]...\n"
    "              EFFECT.cpp\n"
    "  EFFECT.cpp  an effect's source, watched and swapped in on every save\n"
    "  NAME        an effect's or a demo's name, as its add_effect or add_demo line gives\n"
    "              it, or the NAME.demo its build made\n"
    "  --compiler  the C++ compiler to build with (else FX_CXX, else g++ on the PATH)\n"
    "  --data      a file or folder the effect carries, given by its path from the current\n"
    "              folder; the effect names each file by its path from the source's folder, and\n"
    "              a file added to the folder is carried from the next build\n"
    "  --editor    the sync editor fxsync beside it, serving the effect's tracks (by the base\n"
    "              and tempo its VIS_Init sets), on DOC.rocket where given, else on NAME.rocket\n"
    "              where its tracks are saved\n"
    "  --join      joins a sync editor already running (FX_SYNC_HOST, FX_SYNC_PORT); without\n"
    "              this or --editor no editor is looked for\n"
    "  --no-quick  a C effect's saves built by the optimising compiler alone, not first by\n"
    "              TinyCC\n"
    "  --limit S   the seconds VIS_Init, VIS_Frame or VIS_Shutdown may take before it is called\n"
    "              stuck and left (2 unless given: an effect that catches up on a long pause, or\n"
    "              builds large tables, may want more)\n"
    "  --exe       builds EFFECT.exe beside the source, a program of its own, and ends\n"
    "  --32        with --exe: the 32-bit program, EFFECT-32.exe (name a 32-bit g++ with\n"
    "              --compiler)\n"
    "  --title     with --exe: the program's window title (\"cname\" unless given)\n"
    "The effect runs in a window and is built again on every save of its source, of a header it\n"
    "includes or of a file it carries, and swapped in at the next frame, the clock running on; a\n"
    "build or a VIS_Init that fails, or a hook that crashes or takes longer than --limit, leaves the\n"
    "effect before it running, with the reason over the picture and here. A C effect is built\n"
    "first by TinyCC (quick) where it takes the source, then by the optimising compiler.\n"
    "Where the project the host is started in (this folder or the nearest above it with a\n"
    "build/data of its CMake build) describes the effect by its add_effect line, the files its\n"
    "DATA names are carried and its tracks saved beside that CMakeLists.txt.\n"
    "Keys: P pauses, Left/Right step 1 s (0.1 s with Shift), Home goes to 0, Space shows the\n"
    "time, Esc quits.\n"
    "Environment: FX_CXX the compiler; FX_SYNC_HOST and FX_SYNC_PORT where a sync editor\n"
    "listens, for --editor and --join (127.0.0.1 and 1338 unless set).\n";

struct LIV_Options {
    std::string compiler, target, title, document;
    std::vector<std::string> data;
    bool exe = false, narrow = false, editor = false, join = false, slow = false;
};

// A sync editor's document, by its name.
static bool LIV_IsDocument(const std::string &arg) {
    return arg.size() > 7 && arg.compare(arg.size() - 7, 7, ".rocket") == 0;
}

// The options, in any order before or after the target. False, said, when they are not right.
static bool LIV_ReadOptions(int argc, char **argv, LIV_Options *o) {
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        bool valued = arg == "--compiler" || arg == "--data" || arg == "--limit" || arg == "--title";
        if (valued && i + 1 >= argc) {
            fprintf(stderr, "fxlive: %s wants a value\n%s", arg.c_str(), Usage);
            return false;
        }
        int64_t seconds;
        if (arg == "--limit" && !DATA_Integer(argv[i + 1], 1, 3600, &seconds)) {
            fprintf(stderr, "fxlive: --limit takes whole seconds from 1 to 3600, not \"%.40s\"\n%s",
                    argv[i + 1], Usage);
            return false;
        }
        if (arg == "--limit")
            LIV_HookLimit = (int32_t)seconds, i++;
        else if (arg == "--compiler")
            o->compiler = argv[++i];
        else if (arg == "--data")
            o->data.push_back(argv[++i]);
        else if (arg == "--title")
            o->title = argv[++i];
        else if (arg == "--editor" && i + 1 < argc && LIV_IsDocument(argv[i + 1]))
            o->editor = true, o->document = argv[++i];
        else if (arg == "--exe" || arg == "--32" || arg == "--editor" || arg == "--join" ||
                 arg == "--no-quick")
            (arg == "--exe"        ? o->exe
             : arg == "--32"       ? o->narrow
             : arg == "--editor"   ? o->editor
             : arg == "--join"     ? o->join
                                   : o->slow) = true;
        else if ((arg.size() > 1 && arg[0] == '-') || !o->target.empty()) {
            fprintf(stderr, "fxlive: not understood: %s\n%s", arg.c_str(), Usage);
            return false;
        } else
            o->target = arg;
    }
    const char *wrong =
        o->target.empty()                  ? ""
        : o->narrow && !o->exe             ? "--32 is for --exe\n"
        : !o->title.empty() && !o->exe     ? "--title is for --exe: the live host's window names "
                                             "its source\n"
        : o->exe && (o->editor || o->join) ? "--editor and --join are for the live host, not --exe\n"
                                           : NULL;
    if (wrong)
        fprintf(stderr, "%s%s", wrong, Usage);
    return !wrong;
}

// The compiler, looked for now: without one nothing can be built, and the user is told what was
// looked for and what to install, in a box as well for a host started without a terminal.
// A C effect needs none where TinyCC is at hand: it is then built by TinyCC alone, said once.
static bool LIV_FindCompiler(LIV_Toolset *tools, bool asked, bool quickAlone) {
    std::string found = OS_FindProgram(tools->compiler);
    if (!found.empty()) {
        tools->compiler = found;
        return true;
    }
    std::string looked = "looked for \"" + tools->compiler + "\"" +
                         (asked ? " (given)" : " (--compiler, else FX_CXX, else g++ on the PATH)");
    if (quickAlone) {
        fprintf(stderr, "fxlive: no optimising compiler (%s): TinyCC alone builds this C effect, "
                        "the optimised stage skipped\n", looked.c_str());
        tools->compiler.clear();
        return true;
    }
    std::string text = "No C++ compiler was found: " + looked +
                       ".\nInstall MinGW-w64 g++ (MSYS2's mingw-w64-x86_64-gcc, or w64devkit) and "
                       "put its bin folder on the PATH, or name it with --compiler PATH." +
                       (tools->quick.empty() ? "" : "\nEffects in C (.c) need none: TinyCC builds them.");
    fprintf(stderr, "fxlive: %s\n", text.c_str());
    HOST_Alert("fxlive", text.c_str());
    return false;
}

// The host's toolset from the options: the compiler, and the files carried.
static bool LIV_Configure(const LIV_Options &o) {
    LIV_Toolset tools = LIV_DefaultTools(o.compiler);
    if (o.slow)
        tools.quick.clear();
    bool quickAlone = !Demo && !o.exe && !tools.quick.empty() && LIV_IsC(Source);
    if (!LIV_FindCompiler(&tools, !o.compiler.empty(), quickAlone))
        return false;
    for (const std::string &item : o.data)
        if (OS_FullPath(item).empty()) {
            fprintf(stderr, "fxlive: --data %s: no such file or folder\n", item.c_str());
            return false;
        }
    // A demo's description lies among the tables its build made for the parts' files.
    if (Demo && tools.data.empty())
        tools.data = Source.substr(0, Source.find_last_of('/'));
    tools.carried = o.data;
    std::string full = OS_FullPath(Source);
    tools.carriedBase = full.substr(0, full.find_last_of('/'));
    LIV_SetTools(tools);
    return true;
}

// --exe: the program built beside the source, and the end.
static int LIV_Program(bool narrow, const std::string &title) {
    std::string program, why;
    bool ok = LIV_BuildProgram(Source, narrow, title, &program, &why);
    if (ok)
        fprintf(stderr, "fxlive: built %s\n", program.c_str());
    else
        fprintf(stderr, "fxlive: %s could not be built: %s\n", Source.c_str(), why.c_str());
    LIV_Cleanup();
    return ok ? 0 : 1;
}

int main(int argc, char **argv) {
    // The compiler's messages in ASCII, whatever the user's locale: the overlay's font has no
    // other letters (g++ quotes with U+2018 and U+2019 in a UTF-8 locale).
    putenv((char *)"LC_ALL=C");
    for (int i = 1; i < argc; i++)
        if (!strcmp(argv[i], "--help") || !strcmp(argv[i], "-h")) {
            printf("%s", Usage);
            return 0;
        }
    LIV_Options o;
    if (!LIV_ReadOptions(argc, argv, &o))
        return 2;
    LIV_Target target;
    std::string why;
    if (!LIV_FindTarget(o.target, LIV_DefaultTools("").data, &target, &why)) {
        fprintf(stderr, "fxlive: %s\n%s", why.c_str(), Usage);
        return 2;
    }
    Demo = target.demo;
    Source = target.path;
    if (!LIV_Configure(o))
        return 2;
    if (o.exe && Demo) {
        fprintf(stderr, "fxlive: --exe builds an effect's source; a demo's program is built by "
                        "its add_demo line\n");
        return 2;
    }
    if (o.exe)
        return LIV_Program(o.narrow, o.title);
    if (!LIV_SyncSettings(o.editor || o.join, &why)) {
        fprintf(stderr, "live: %s\n", why.c_str());
        return 2;
    }
    SND_UseVorbis(); // any effect may be swapped in: every decoder is at hand
    SND_UseModule();
    PIC_UsePng();
    LIV_SayExit();
    if (!LIV_FirstBuild()) {
        LIV_StopWatching();
        LIV_Cleanup();
        return 1;
    }
    if (o.editor) {
        std::string file = Source.substr(Source.find_last_of('/') + 1);
        EditorWanted = {true, Demo ? LIV_DemoTrackFolder() : LIV_TrackRoot(Source),
                        file.substr(0, file.find_last_of('.')), o.document};
    }
    // The window names what it shows, whatever title the effect's own build gives it.
    static const std::string title =
        "fxlive: " + (Demo ? o.target.substr(o.target.find_last_of("/\\") + 1)
                           : Source.substr(Source.find_last_of('/') + 1));
    DATA_SetTitle(title.c_str());
    HOST_SetWindowed(1);
    HOST_PlaceWindow(o.editor ? -1 : 0); // the editor's window to the right of it
    HOST_SetEndless(1); // a demo at its music's end goes on, for more editing
    HOST_ShowTime(1, 0);
    HOST_SetKeyHook(LIV_ClockKey);
    fprintf(stderr,
            "live: %s; save %s to swap it in. P pauses, Left/Right step 1 s (0.1 s with "
            "Shift), Home goes to 0, Space shows the time, Esc quits.\n",
            Demo ? o.target.c_str() : Source.c_str(), Demo ? "a part's source" : "it");
    if (!HOST_StartUp(NULL)) {
        LIV_StopWatching();
        LIV_Cleanup();
        return 1;
    }
    if (FirstFailure)
        HOST_Notice(FirstFailure);
    else
        LIV_EditorOnce();
    std::string folder = Demo ? LIV_DemoTrackFolder() : LIV_TrackRoot(Source);
    LIV_EffectFile described;
    bool isDescribed = !Demo && LIV_Describe(Source, &described, true);
    while (HOST_Pass() != HOST_QUIT) {
        LIV_Poll();
        LIV_SyncPoll(folder, isDescribed ? &described : NULL);
    }
    int32_t code = HOST_Finish();
    LIV_StopWatching();
    LIV_FreeLibraries();
    LIV_Cleanup();
    HOST_Exit(code);
}
