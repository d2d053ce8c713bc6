// The live host of an unpacked SDK (bin/fxlive.exe): the user's compiler, the header beside the
// SDK's bin folder, and the host's own names to link effects against, so that an effect's
// library calls the framework in the host.
#include "live/tools.h"
#include "os/os.h"

#include <stdlib.h>

LIV_Toolset LIV_DefaultTools(const std::string &compiler) {
    std::string sdk = OS_ProgramFolder() + "/..";
    const char *chosen = getenv("FX_CXX");
    LIV_Toolset tools;
    tools.compiler = !compiler.empty() ? compiler : chosen && *chosen ? chosen : "g++";
    tools.compile = {"-std=c++17", "-O2", "-I" + sdk, "-I" + sdk + "/cmake/include"};
    // The runtime linked in, so that the library needs no DLL of the compiler's beside it.
    tools.shared = {"-shared", "-static", "-static-libgcc", "-static-libstdc++"};
    tools.link = {sdk + "/lib/x86_64/libfxlive.a"};
    tools.suffix = ".dll";
    tools.glue = sdk + "/cmake/include/demo/part.c";
    tools.libraries = sdk + "/lib";
    tools.editor = OS_ProgramFolder() + "/fxsync.exe";
    // TinyCC, carried in the SDK as a program of its own, for the quick stage of C effects: its
    // library is linked against the host's names as its list of them (fxlive.def) gives them.
    std::string tcc = sdk + "/tcc/tcc.exe";
    if (!OS_FullPath(tcc).empty()) {
        tools.quick = tcc;
        tools.quickOptions = {"-shared", sdk + "/lib/fxlive.def"};
        tools.quickIncludes = {sdk, sdk + "/cmake/include"};
    }
    return tools;
}
