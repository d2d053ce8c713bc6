// fxlive --exe: the effect built as a program of its own beside its source, as a release's: the
// framework linked in from the SDK's libraries of the width asked for, the files it carries
// (--data) built in, stripped.
#include "live/carry.h"
#include "live/tools.h"
#include "os/os.h"

#include <ctype.h>
#include <stdio.h>

#include <fstream>
#include <sstream>

// text quoted for a C string (the assembly stands in one).
static std::string LIV_CQuote(const std::string &text) {
    std::string quoted;
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

// The decoder a file needs, by its first bytes (Ogg, PNG) or its name (a module: the build's
// list, cmake/carry.cmake), or "".
static const char *LIV_Decoder(const std::string &path) {
    char head[4] = {};
    std::ifstream(path, std::ios::binary).read(head, 4);
    if (std::string(head, 4) == "OggS")
        return "SND_UseVorbis()";
    if (std::string(head, 4) == "\x89PNG")
        return "PIC_UsePng()";
    std::string name = path.substr(path.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    for (char &c : ext)
        c = (char)tolower((unsigned char)c);
    std::istringstream modules(FX_MODULE_EXTENSIONS);
    for (std::string module; modules >> module;)
        if (ext == module)
            return "SND_UseModule()";
    return "";
}

// The table of the carried files, as a build's add_effect line makes it (data/table.h), at path.
static bool LIV_WriteTable(const std::string &path, const std::string &title) {
    const LIV_Toolset &tools = LIV_Tools();
    std::string assembly, labels, entries, uses;
    const DataFile *files;
    int32_t count;
    std::string why;
    std::vector<std::string> carried = LIV_CarriedNow();
    if (!LIV_ReadTable(carried, tools.carriedBase, &files, &count, &why))
        return false;
    for (int32_t i = 0; i < count; i++) {
        std::string symbol = "fxdata_" + std::to_string(i);
        std::string full = OS_FullPath(carried[i]);
        // Named from the folder the assembler is told to look in: no drive or folder of this
        // system's in the assembly.
        assembly += "    \"" + symbol + ":\\n .incbin \\\"" + LIV_CQuote(LIV_CQuote(files[i].name)) +
                    "\\\"\\n" + symbol + "_end:\\n .byte 0\\n\"\n";
        labels += "extern const uint8_t " + symbol + "[] __asm__(\"" + symbol + "\");\n" +
                  "extern const uint8_t " + symbol + "_end[] __asm__(\"" + symbol + "_end\");\n";
        entries += "    {\"" + LIV_CQuote(files[i].name) + "\", " + symbol + ", " + symbol + "_end},\n";
        std::string use = LIV_Decoder(full);
        if (!use.empty() && uses.find(use) == std::string::npos)
            uses += use + ", ";
    }
    std::ofstream out(path);
    out << "#include \"data/table.h\"\n\n";
    if (count == 0)
        out << "static const DataFile *const files = nullptr;\n";
    else
        out << "__asm__(\".section .rdata,\\\"dr\\\"\\n .balign 16\\n\"\n"
            << assembly << "    \".text\\n\");\n"
            << labels << "static const DataFile files[] = {\n" << entries << "};\n";
    out << "[[maybe_unused]] static const int registered = (DATA_SetFiles(files, " << count
        << "), " << uses << "0);\n";
    if (!title.empty()) // on one line: a line break in it would end the string
        out << "[[maybe_unused]] static const int titled = (DATA_SetTitle(\""
            << LIV_CQuote(title.substr(0, title.find_first_of("\r\n"))) << "\"), 0);\n";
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
