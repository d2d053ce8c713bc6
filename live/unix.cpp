// How a live host on Linux builds effects, wherever the framework's headers are: shared objects
// that keep their own settings and hooks, TinyCC in memory for the quick stage where the host has
// it, and the compiler asked for (else FX_CXX, else the host's own).
#include "live/tools.h"
#include "os/os.h"

#include <stdlib.h>

LIV_Toolset LIV_UnixTools(const std::string &compiler, const std::string &fallback,
                          const std::vector<std::string> &includes, const std::string &glue) {
    const char *chosen = getenv("FX_CXX");
    LIV_Toolset tools;
    tools.compiler = !compiler.empty() ? compiler : chosen && *chosen ? chosen : fallback;
    // No GNU-unique names: a static of an inline function would otherwise bind every later
    // library to the first one's object (and pin it loaded), so a save's new value is never seen.
    tools.compile = {"-std=c++17", "-O2", "-fPIC", "-fno-gnu-unique"};
    for (const std::string &folder : includes)
        tools.compile.push_back("-I" + folder);
    // Symbolic: the library keeps its own settings and hooks rather than the host's.
    tools.shared = {"-shared", "-fPIC", "-Wl,-Bsymbolic"};
    tools.suffix = ".so";
    tools.glue = glue;
    tools.quick = OS_HasMemoryCompiler() ? "in memory" : "";
    tools.quickIncludes = includes;
    return tools;
}
