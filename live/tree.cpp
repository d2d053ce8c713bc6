// The live host of a build tree: the compiler the project was configured with, the tree's
// headers and glue, and the tables of files the build made.
#include "live/tools.h"

LIV_Toolset LIV_DefaultTools(const std::string &compiler) {
    LIV_Toolset tools =
        LIV_UnixTools(compiler, FX_LIVE_CXX, {FX_LIVE_ROOT}, FX_LIVE_ROOT "/demo/part.c");
    tools.data = FX_LIVE_DATA;
    tools.root = FX_LIVE_ROOT;
    tools.editor = FX_LIVE_EDITOR;
    return tools;
}
