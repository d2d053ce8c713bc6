// The live host of a build tree: the compiler the project was configured with, the tree's
// headers and glue, and the tables of files the build made.
#include "live/live.h"

LIV_Toolset LIV_DefaultTools(const std::string &compiler) {
    LIV_Toolset tools;
    tools.compiler = compiler.empty() ? FX_LIVE_CXX : compiler;
    tools.compile = {"-std=c++17", "-O2", "-fPIC", "-I" FX_LIVE_ROOT};
    // Symbolic: the library keeps its own settings and hooks rather than the host's.
    tools.shared = {"-shared", "-fPIC", "-Wl,-Bsymbolic"};
    tools.suffix = ".so";
    tools.glue = FX_LIVE_ROOT "/live/export.c";
    tools.data = FX_LIVE_DATA;
    tools.root = FX_LIVE_ROOT;
    tools.editor = FX_LIVE_EDITOR;
    // TinyCC's library, where the host was built with it, for the quick stage of C effects.
    tools.quick = OS_HasMemoryCompiler() ? "in memory" : "";
    tools.quickIncludes = {FX_LIVE_ROOT};
    return tools;
}
