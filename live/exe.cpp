// fxlive --exe: the effect built as a program of its own beside its source, as a release's: the
// framework linked in from the SDK's libraries of the width asked for, the files it carries
// (--data) built in, stripped.
#include "live/carry.h"
#include "live/table.h"
#include "live/tools.h"
#include "os/os.h"

#include <stdio.h>

#include <fstream>
#include <sstream>

// The table of the carried files, as a build's add_effect line makes it, at path.
static bool LIV_WriteTable(const std::string &path, const std::string &title) {
    const LIV_Toolset &tools = LIV_Tools();
    const DataFile *files;
    int32_t count;
    std::string why;
    std::vector<std::string> carried = LIV_CarriedNow();
    if (!LIV_ReadTable(carried, tools.carriedBase, &files, &count, &why))
        return false;
    // Each read by its name from the folder the assembler is told to look in: no drive or folder
    // of this system's in the assembly.
    std::vector<LIV_TableFile> table;
    for (int32_t i = 0; i < count; i++)
        table.push_back({files[i].name, OS_FullPath(carried[i]), files[i].name});
    std::ofstream out(path);
    out << LIV_TableSource(table, title);
    return (bool)out;
}

bool LIV_BuildProgram(const std::string &source, bool narrow, const std::string &title,
                      std::string *program, std::string *why) {
    const LIV_Toolset &tools = LIV_Tools();
    if (tools.libraries.empty()) {
        *why = "--exe builds with the SDK's fxlive.exe; in this tree, add_effect in "
               "CMakeLists.txt builds the program";
        return false;
    }
    std::string lib = tools.libraries + (narrow ? "/i686/" : "/x86_64/");
    std::string table = LIV_Folder() + "/table.cpp", log = LIV_Folder() + "/program.log";
    // The 32-bit program beside the 64-bit one, as a release names them.
    *program = source.substr(0, source.find_last_of('.')) + (narrow ? "-32.exe" : ".exe");
    if (!LIV_WriteTable(table, title)) {
        *why = "the files to carry cannot be read";
        return false;
    }
    std::vector<std::string> args = tools.compile;
    args.insert(args.end(), {"-mwindows", "-s", "-static", "-Wa,-I" + tools.carriedBase,
                             "-o", *program, source, table,
                             lib + "fxframe-main.o", lib + "libfxframe.a", lib + "libfxpng.a",
                             lib + "libopenmpt.a"});
    std::istringstream system(FX_WINDOWS_SYSTEM_LIBS);
    for (std::string name; system >> name;)
        args.push_back("-l" + name);
    args.insert(args.begin(), tools.compiler);
    OS_Process compiler = OS_Start(args, log, LIV_Folder());
    if (!compiler || !OS_Wait(compiler)) {
        std::ifstream in(log);
        std::string line;
        *why = "the compiler failed:";
        for (int i = 0; i < 20 && std::getline(in, line); i++)
            *why += "\n" + line;
        return false;
    }
    return true;
}
