// How effects are built here: the toolset (the compiler, its options, the glue, where the build's
// tables and the project are), set once at the start, and the host's own folder.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// How effects are built here: the compiler, its options, the glue built in beside each effect,
// and where the build's tables of files and the project are (a build tree's live host), or the
// files given to carry (the SDK's).
struct LIV_Toolset {
    std::string compiler;
    std::vector<std::string> compile; // for every object: the language, optimisation, includes
    std::vector<std::string> shared;  // for a library
    std::vector<std::string> link;    // after the objects: the host's names, the runtime
    std::string suffix;               // of a library
    std::string glue;                 // demo/part.c, wherever it is
    std::string data;                 // the build's tables of files, or ""
    std::string root;                 // the project's folder, or ""
    std::vector<std::string> carried; // items to carry (--data): files, folders; or none
    std::string carriedBase;          // the folder they are named from
    std::string libraries;            // the SDK's, a folder for each width in it; "" in a tree
    std::string editor;               // the sync editor's program
    std::string quick;                // TinyCC, the quick stage's compiler for C effects, or ""
                                      // ("in memory": the host's own libtcc)
    std::vector<std::string> quickOptions;  // its options for a library
    std::vector<std::string> quickIncludes; // where it finds the framework's header
};

// The toolset of this host, as its build or the folder it was installed in says (tree.cpp,
// package.cpp or sdk.cpp); compiler, when not empty, in place of its own.
LIV_Toolset LIV_DefaultTools(const std::string &compiler);

// Linux's way of building effects (unix.cpp) with the framework's headers in includes and the
// glue at glue: compiler where given, else FX_CXX, else fallback.
LIV_Toolset LIV_UnixTools(const std::string &compiler, const std::string &fallback,
                          const std::vector<std::string> &includes, const std::string &glue);

// Builds source as a program of its own beside it (NAME.exe), 32-bit where narrow, with the
// files the toolset carries built in and its window titled title ("cname" where empty);
// *program receives its path. False, with the reason.
bool LIV_BuildProgram(const std::string &source, bool narrow, const std::string &title,
                      std::string *program, std::string *why);

// The toolset in use, set once at the start.
const LIV_Toolset &LIV_Tools(void);
void LIV_SetTools(const LIV_Toolset &tools);

// A folder of our own for the libraries (under the system's temporary folder): each build gets a
// new name, since the loader would hand back the library already loaded for a name it has seen.
const std::string &LIV_Folder(void);
