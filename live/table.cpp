// The one writer of a program's table of files: the build's tables (through fxtable) and the
// programs fxlive --exe builds come out of the same text.
#include "live/describe.h"
#include "live/table.h"

#include <ctype.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// text quoted for a C string (the assembly stands in one).
static std::string LIV_CQuote(const std::string &text) {
    // Each backslash and double quote gets a backslash before it: a"b\c becomes a\"b\\c. No other
    // character is changed, line breaks included.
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
static const char *LIV_Decoder(const LIV_TableFile &f) {
    // Zero-filled, so a file that is shorter than four bytes or cannot be opened matches neither
    // signature and falls through to its name.
    char head[4] = {};
    std::ifstream(f.file, std::ios::binary).read(head, 4);
    if (std::string(head, 4) == "OggS")
        return "SND_UseVorbis()";
    if (std::string(head, 4) == "\x89PNG")
        return "PIC_UsePng()";
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string name = f.name.substr(f.name.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    // Lowercased so that an upper-case extension still matches; ext keeps its leading dot when it
    // is compared with each word of the list.
    for (char &c : ext)
        c = (char)tolower((unsigned char)c);
    std::istringstream modules(FX_MODULE_EXTENSIONS);
    for (std::string module; modules >> module;)
        if (ext == module)
            return "SND_UseModule()";
    return "";
}

std::string LIV_TableSource(const std::vector<LIV_TableFile> &files, const std::string &title) {
    std::string assembly, labels, entries, uses;
    // File i gets the labels fxdata_i and fxdata_i_end. The zero byte placed after the end label
    // follows the data without being counted in its length.
    for (size_t i = 0; i < files.size(); i++) {
        std::string symbol = "fxdata_" + std::to_string(i);
        // The path is quoted twice: once for the assembler's string and once for the C literal
        // that holds the assembly. A single backslash in a path becomes four in the source.
        assembly += "    \"" + symbol + ":\\n .incbin \\\"" + LIV_CQuote(LIV_CQuote(files[i].incbin)) +
                    "\\\"\\n" + symbol + "_end:\\n .byte 0\\n\"\n";
        labels += "extern const uint8_t " + symbol + "[] __asm__(\"" + symbol + "\");\n" +
                  "extern const uint8_t " + symbol + "_end[] __asm__(\"" + symbol + "_end\");\n";
        entries += "    {\"" + LIV_CQuote(files[i].name) + "\", " + symbol + ", " + symbol + "_end},\n";
        std::string use = LIV_Decoder(files[i]);
        // Each decoder is asked for once, however many files need it; each is followed by a comma
        // for the comma expression below.
        if (!use.empty() && uses.find(use) == std::string::npos)
            uses += use + ", ";
    }
    std::string out = "// The files built into the program. Made by the build.\n"
                      "#include \"data/table.h\"\n\n";
    // With no files, the table is a null pointer and its count is 0.
    if (files.empty())
        out += "static const DataFile *const files = nullptr;\n";
    else
        out += "__asm__(DATA_SECTION \"\\n .balign 16\\n\"\n" + assembly + "    \".text\\n\");\n" +
               labels + "static const DataFile files[] = {\n" + entries + "};\n";
    // The comma expression makes the registration and the decoder calls run while statics are
    // initialised; the int only holds the final 0.
    out += "[[maybe_unused]] static const int registered = (DATA_SetFiles(files, " +
           std::to_string(files.size()) + "), " + uses + "0);\n";
    if (!title.empty()) { // on one line: a line break would end the string
        std::string line = title;
        for (char &c : line)
            c = c == '\r' || c == '\n' ? ' ' : c;
        out += "[[maybe_unused]] static const int titled = (DATA_SetTitle(\"" + LIV_CQuote(line) +
               "\"), 0);\n";
    }
    return out;
}

int LIV_TableMain(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: fxtable DESCRIPTION OUT [TITLE]   (the build runs this: the table "
                        "of files of the effect that DESCRIPTION, its NAME.files, names)\n");
        return 2;
    }
    LIV_EffectFile e;
    std::string why;
    if (!LIV_ReadEffectFile(argv[1], &e, &why)) {
        fprintf(stderr, "fxtable: %s\n", why.c_str());
        return 1;
    }
    std::vector<LIV_TableFile> files;
    for (const std::string &file : e.files) {
        // The name is the path relative to the effect's root, with '/' between folders; the file
        // is also the path the assembler reads.
        std::string name = std::filesystem::path(file).lexically_relative(e.root).generic_string();
        files.push_back({name, file, file});
    }
    std::string text = LIV_TableSource(files, argc > 3 ? argv[3] : "");
    // A missing OUT reads as empty, which never equals the text, since the text always has its
    // header line.
    std::ifstream in(argv[2], std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == text) // unchanged: nothing is compiled again
        return 0;
    std::ofstream out(argv[2], std::ios::binary);
    // Flushing makes a failed write show up here, not later when the stream is closed.
    if (!(out << text).flush()) {
        fprintf(stderr, "fxtable: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
