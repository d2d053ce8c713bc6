// A program's table of the files it carries, as source (data/table.h): written by one writer for
// the build (fxtable, from the description the build writes beside the table) and for fxlive --exe.
#pragma once

#include <string>
#include <vector>

// One file carried: its name in the program (its path from the add_effect line's folder, with
// '/' between folders), the file itself, and the path the assembler reads it by.
struct LIV_TableFile {
    std::string name, file, incbin;
};

// The table's source: the files' bytes assembled from them (.incbin: megabytes cost no compile
// time), the decoders they need asked for (Ogg and PNG by their first bytes, a module by its
// name), and the program's title where there is one (on one line).
std::string LIV_TableSource(const std::vector<LIV_TableFile> &files, const std::string &title);

// fxtable DESCRIPTION OUT [TITLE]: the table of the effect a build's description (NAME.files)
// names, written into OUT where it changes. Ends with 0, else 1 or 2, saying why.
int LIV_TableMain(int argc, char **argv);
