// A demo in the live host: the demo's run is the host's own (demo/), called as the effect's
// hooks, and each part is a library of its own, built from its source and swapped alone when
// that source is saved, the other parts going on with their state.
#include "live/build.h"
#include "live/demo.h"
#include "live/describe.h"
#include "live/effect.h"
#include "live/tools.h"

#include "app/host.h"
#include "demo/demo.h"
#include "fail/fail.h"

#include <stdio.h>
#include <string.h>

#include <exception>

namespace {
struct Part {
    std::string name, source;
    LIV_Effect library;
};
std::vector<Part> parts; // read once: the table points into them
std::vector<DemoPart> table; // what the demo's run calls: the parts' libraries' own hooks
std::vector<std::string> sources, stamps;
std::string name, music, base, root;
DemoSettings settings;
} // namespace

static DemoPart LIV_Entry(const Part &part) {
    return DemoPart{part.name.c_str(), &part.library.hooks};
}

static bool LIV_DemoRead(const std::string &path, std::string *tablePath, std::string *why) {
    LIV_DemoFile d;
    if (!LIV_ReadDemoFile(path, &d, why))
        return false;
    name = d.name, music = d.music, base = d.sync, root = d.root, *tablePath = d.table;
    settings = DemoSettings{};
    settings.beatsPerMinute = d.beatsPerMinute, settings.rowsPerBeat = d.rowsPerBeat;
    settings.width = d.width, settings.height = d.height;
    for (const auto &part : d.parts)
        parts.push_back(Part{part.first, part.second, {}});
    return true;
}

bool LIV_DemoStart(const std::string &description, std::string *why) {
    std::string tablePath;
    if (!LIV_DemoRead(description, &tablePath, why))
        return false;
    LIV_Effect demo = {};
    std::string library = LIV_BuildTable(tablePath, why);
    if (library.empty() || !LIV_Load(library, &demo.files, &demo.fileCount, why))
        return false;
    for (Part &part : parts) {
        fprintf(stderr, "live: building the part %s (%s)\n", part.name.c_str(),
                part.source.c_str());
        std::string stamp;
        bool built = LIV_BuildNow(part.source, &part.library, &stamp, why);
        stamps.push_back(stamp);
        sources.push_back(part.source);
        if (!built) {
            *why = "the part " + part.name + ": " + *why;
            return false;
        }
        table.push_back(LIV_Entry(part));
    }
    settings.name = name.c_str();
    settings.music = music.empty() ? NULL : music.c_str();
    settings.base = base.empty() ? NULL : base.c_str();
    DEMO_Set(table.data(), (int32_t)table.size(), &settings); // the screen's size
    demo.width = VIS_Width, demo.height = VIS_Height, demo.depth = 32;
    // The demo's mode is the framework's own once in use.
    demo.hooks = EffectHooks{&VIS_Width, &VIS_Height, &VIS_Depth, DEMO_Init, DEMO_Frame,
                             DEMO_Shutdown};
    LIV_Use(demo);
    LIV_AfterCrash = DEMO_Abandon;
    return true;
}

const std::vector<std::string> &LIV_DemoSources(void) { return sources; }
const std::vector<std::string> &LIV_DemoStamps(void) { return stamps; }

std::string LIV_DemoPartName(int32_t i) {
    return i >= 0 && i < (int32_t)parts.size() ? parts[(size_t)i].name : "";
}

std::string LIV_DemoTrackFolder(void) { return root.empty() ? LIV_Tools().root : root; }

// A part's start or end, watched as the effect's hooks are: 1 when it came back and, for a start,
// the part started.
struct LIV_PartCall {
    int32_t part, done;
    bool start;
};

static void LIV_PartStep(void *context) {
    LIV_PartCall *c = (LIV_PartCall *)context;
    try {
        if (c->start)
            c->done = DEMO_StartPart(c->part);
        else
            DEMO_EndPart(c->part), c->done = 1;
    } catch (const std::exception &e) {
        FAIL_Say(e.what());
        c->done = 0;
    }
}

static bool LIV_PartWatched(int32_t part, bool start) {
    LIV_PartCall c = {part, 0, start};
    const char *fault =
        LIV_Guard(start ? "a part's VIS_Init" : "a part's VIS_Shutdown", LIV_PartStep, &c);
    if (fault) {
        const char *place = LIV_AfterFault();
        DEMO_Abandon();
        std::string said = !strcmp(fault, "stuck") ? "it got stuck"
                           : place                 ? std::string(fault) + " in " + place
                                                   : fault;
        FAIL_Say(said.c_str());
    }
    return !fault && c.done;
}

bool LIV_DemoSwap(int32_t i, const LIV_Effect &next) {
    Part &part = parts[i];
    LIV_Effect old = part.library;
    if (!LIV_PartWatched(i, false))
        fprintf(stderr, "live: the part %s's end: %s\n", part.name.c_str(), FAIL_Reason());
    part.library = next;
    table[i] = LIV_Entry(part);
    if (LIV_PartWatched(i, true)) {
        LIV_FreeLibrary(old.library);
        LIV_EffectDead = 0; // a part that crashed the demo may be the one just mended
        HOST_Notice(NULL);
        fprintf(stderr, "live: the part %s is new; the others go on\n", part.name.c_str());
        return true;
    }
    fprintf(stderr, "live: the new %s was refused (%s); the one before goes on\n",
            part.name.c_str(), FAIL_Reason());
    LIV_PartWatched(i, false);
    part.library = old;
    table[i] = LIV_Entry(part);
    LIV_PartWatched(i, true);
    LIV_FreeLibrary(next.library);
    static std::string notice; // the line over the picture holds what it points at
    notice = "init failed: the part " + part.name + ": " + FAIL_Reason();
    HOST_Notice(notice.c_str());
    return false;
}
