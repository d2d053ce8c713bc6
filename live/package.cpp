// The live host of the installed package (bin/fxlive in the package's folder): the header and the
// glue beside its bin folder, and the project it is started in, a user's own folder: the nearest
// folder from the current one up whose CMake build (build/) describes its effects and demos.
#include "live/tools.h"
#include "os/os.h"

LIV_Toolset LIV_DefaultTools(const std::string &compiler) {
    std::string package = OS_FullPath(OS_ProgramFolder() + "/..");
    LIV_Toolset tools = LIV_UnixTools(compiler, "g++", {package, package + "/cmake/include"},
                                      package + "/cmake/include/demo/part.c");
    tools.editor = OS_ProgramFolder() + "/fxsync";
    for (std::string folder = OS_FullPath("."); !folder.empty() && folder != "/";
         folder = folder.substr(0, folder.find_last_of('/'))) {
        if (!OS_FullPath(folder + "/build/data").empty()) {
            tools.data = folder + "/build/data";
            tools.root = folder;
            break;
        }
    }
    return tools;
}
