// The toolset the host builds effects with, set once at its start, and where an effect's tracks
// are saved.
#include "live/live.h"

static LIV_Toolset Tools;

const LIV_Toolset &LIV_Tools(void) { return Tools; }
void LIV_SetTools(const LIV_Toolset &tools) { Tools = tools; }

std::string LIV_TrackRoot(const std::string &source) {
    LIV_EffectFile e;
    if (LIV_Describe(source, &e, true))
        return e.root; // where its add_effect line is: the folder its files are named from
    std::string file = OS_FullPath(source), top = Tools.root.empty() ? "" : OS_FullPath(Tools.root);
    file = file.empty() ? source : file;
    if (!top.empty() && file.compare(0, top.size() + 1, top + "/") == 0)
        return top;
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "." : file.substr(0, slash);
}
