// Building the effect as a shared library, in the background while the old one draws, and
// knowing when its source has changed: the files it was built from are those the compiler names
// in its dependency output, every header at any depth.
#include "live/build.h"
#include "live/carry.h"
#include "live/describe.h"
#include "live/effect.h"
#include "live/tools.h"

#include "os/os.h"

#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

static OS_Process builder;
static std::string buildLog, buildDeps, buildSource;
static std::map<std::string, std::vector<std::string>> depends; // source: what it was built from

static void LIV_Finished(bool ok, std::string *errors);
static std::string LIV_FirstError(const std::string &log);
static void LIV_TakeDepends(const std::string &rules, const std::string &source);

const std::string &LIV_Folder(void) {
    static std::string folder;
    if (folder.empty())
        folder = OS_MakeTempFolder("fxlive");
    return folder;
}

// A description that cannot be read is said once and passed over, as if there were none.
static bool LIV_ReadDescription(const std::string &path, LIV_EffectFile *e) {
    static std::set<std::string> said;
    std::string why;
    if (LIV_ReadEffectFile(path, e, &why))
        return true;
    if (said.insert(path).second)
        fprintf(stderr, "live: %s\n", why.c_str());
    return false;
}

bool LIV_Describe(const std::string &source, LIV_EffectFile *found, bool exactly) {
    const std::string &folder = LIV_Tools().data;
    std::string real = OS_FullPath(source);
    if (folder.empty() || real.empty())
        return false;
    std::string name = real.substr(real.rfind('/') + 1);
    bool named = false;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        LIV_EffectFile e;
        std::string path = entry.path().string();
        if (path.size() < 6 || path.compare(path.size() - 6, 6, ".files") != 0 ||
            !LIV_ReadDescription(path, &e))
            continue;
        if (e.source == real) {
            *found = e;
            return true;
        }
        if (!exactly && !named && e.source.size() > name.size() &&
            e.source.compare(e.source.size() - name.size() - 1, name.size() + 1, "/" + name) == 0) {
            *found = e;
            named = true;
        }
    }
    return named;
}

// The table of files the build made for the effect in source; "" for none.
static std::string LIV_DataTable(const std::string &source) {
    LIV_EffectFile e;
    return LIV_Describe(source, &e) ? e.path.substr(0, e.path.size() - 6) + ".cpp" : "";
}

// The files a part of a build takes in: a table's, from the description beside it; none for a
// part that is no table.
static std::vector<std::string> LIV_TakenIn(const std::string &part) {
    LIV_EffectFile e;
    size_t dot = part.rfind(".cpp");
    double at;
    int64_t size;
    if (dot == std::string::npos || dot + 4 != part.size() ||
        !OS_FileTime(part.substr(0, dot) + ".files", &at, &size) ||
        !LIV_ReadDescription(part.substr(0, dot) + ".files", &e))
        return {};
    return e.files;
}

// The background build's temporary files go in a folder of their own, emptied when it is stopped.
static std::string LIV_BuildTemp(bool make = true) {
    std::string folder = LIV_Folder() + "/cc";
    std::error_code ignored;
    if (make)
        std::filesystem::create_directory(folder, ignored);
    return folder;
}

static OS_Process LIV_Spawn(std::vector<std::string> args, const std::string &log,
                            const std::string &temp = LIV_Folder()) {
    args.insert(args.begin(), LIV_Tools().compiler);
    return OS_Start(args, log, temp);
}

static void LIV_StampOf(const std::string &path, std::string *stamp,
                        std::vector<std::string> *files) {
    if (files)
        files->push_back(path);
    double at;
    int64_t size;
    char said[64] = ":missing;";
    if (OS_FileTime(path, &at, &size))
        snprintf(said, sizeof said, ":%.9f:%lld;", at, (long long)size);
    *stamp += path + said;
}

// A part's stamp: its own and that of each file it takes in (a table's data files).
static std::string LIV_PartStamp(const std::string &source) {
    std::string stamp;
    LIV_StampOf(source, &stamp, NULL);
    for (const std::string &file : LIV_TakenIn(source))
        LIV_StampOf(file, &stamp, NULL);
    return stamp;
}

// The parts of every build that are not the effect's source (the glue that exports its names,
// the table of its files), each compiled once into an object and again only when it (or a file
// it takes in) changes; the source itself where it cannot be.
static std::string LIV_Object(const std::string &source) {
    static std::map<std::string, std::pair<std::string, std::string>> objects; // stamp, object
    static int count;
    std::string stamp = LIV_PartStamp(source);
    auto &known = objects[source];
    if (known.first == stamp)
        return known.second;
    std::string object = LIV_Folder() + "/part-" + std::to_string(++count) + ".o";
    std::vector<std::string> args = LIV_Tools().compile;
    args.insert(args.end(), {"-c", "-o", object, source});
    bool ok = OS_Wait(LIV_Spawn(args, LIV_Folder() + "/part.log"));
    known = {stamp, ok ? object : source};
    return known.second;
}

bool LIV_IsC(const std::string &source) {
    return source.size() > 2 && source.compare(source.size() - 2, 2, ".c") == 0;
}

// The options for every object, and the source: a C source compiled as C (the C++ compiler's
// driver would take it for C++ by its name), its standard the one the options give C++ made C's.
static std::vector<std::string> LIV_CompileSource(const std::string &source) {
    std::vector<std::string> args = LIV_Tools().compile;
    if (!LIV_IsC(source)) {
        args.push_back(source);
        return args;
    }
    for (std::string &arg : args)
        if (arg.rfind("-std=", 0) == 0)
            arg = "-std=gnu11";
    args.insert(args.end(), {"-x", "c", source, "-x", "none"});
    return args;
}

static std::string LIV_NewLibrary(const char *kind) {
    static int count;
    return LIV_Folder() + "/" + kind + "-" + std::to_string(++count);
}

bool LIV_QuickFor(const std::string &source) {
    return !LIV_Tools().quick.empty() && LIV_IsC(source);
}

// TinyCC as a program of its own, writing a library.
static bool LIV_QuickProgram(const std::vector<std::string> &files, std::string *library,
                             std::string *errors) {
    const LIV_Toolset &tools = LIV_Tools();
    *library = LIV_NewLibrary("quick") + tools.suffix;
    std::string log = LIV_Folder() + "/quick.log", deps = *library + ".d";
    // A warning refuses the source, as the host's own TinyCC does (os/posix/memory.cpp).
    std::vector<std::string> args = {tools.quick, "-Werror", "-MD", "-MF", deps};
    args.insert(args.end(), tools.quickOptions.begin(), tools.quickOptions.end());
    for (const std::string &folder : tools.quickIncludes)
        args.push_back("-I" + folder);
    args.push_back("-o");
    args.push_back(*library);
    args.insert(args.end(), files.begin(), files.end());
    OS_Process quick = OS_Start(args, log, LIV_Folder());
    bool ok = false;
    // A source that holds it up (an include of a pipe) leaves the work to the optimising build.
    if (quick && !OS_WaitUpTo(quick, 5, &ok)) {
        OS_Stop(quick);
        *errors = "the quick compiler took over 5 s";
        return false;
    }
    if (!ok)
        *errors = quick ? LIV_FirstError(log)
                        : "the quick compiler " + tools.quick + " could not be started";
    // What it was made from, for a host with no optimising build to say so.
    if (ok && tools.compiler.empty())
        LIV_TakeDepends(deps, files[0]);
    OS_RemoveFile(deps);
    return ok;
}

bool LIV_BuildQuick(const std::string &source, std::string *library, void **compiled,
                    std::string *errors) {
    std::vector<std::string> files = {source, LIV_Tools().glue};
    std::string table = LIV_DataTable(source);
    // TinyCC's program (Windows) reads no object of g++'s: the library is made without its table
    // and its files are read from disk as it is opened (LIV_FreshData).
    if (!table.empty() && OS_HasMemoryCompiler())
        files.push_back(LIV_Object(table));
    library->clear();
    *compiled = NULL;
    if (!OS_HasMemoryCompiler())
        return LIV_QuickProgram(files, library, errors);
    *compiled = OS_CompileInMemory(files, LIV_Tools().quickIncludes, errors);
    return *compiled != NULL;
}

OS_Process LIV_StartBuild(const std::string &source, std::string *library) {
    const LIV_Toolset &tools = LIV_Tools();
    std::string name = LIV_NewLibrary("effect");
    *library = name + tools.suffix;
    buildLog = LIV_Folder() + "/build.log";
    buildDeps = name + ".d";
    buildSource = source;
    std::string table = LIV_DataTable(source), glue = LIV_Object(tools.glue);
    std::vector<std::string> args = LIV_CompileSource(source);
    args.insert(args.end(), tools.shared.begin(), tools.shared.end());
    args.insert(args.end(), {"-MMD", "-MF", buildDeps, "-o", *library, glue});
    if (!table.empty())
        args.push_back(LIV_Object(table));
    args.insert(args.end(), tools.link.begin(), tools.link.end());
    builder = LIV_Spawn(args, buildLog, LIV_BuildTemp());
    return builder;
}

bool LIV_BuildNow(const std::string &source, LIV_Effect *effect, std::string *stamp,
                  std::string *why) {
    std::string library, before, after;
    LIV_StampOf(source, &before, NULL);
    void *compiled = NULL;
    if (LIV_Tools().compiler.empty()) { // TinyCC alone
        bool ok = LIV_BuildQuick(source, &library, &compiled, why) &&
                  LIV_Open(library, source, effect, why, compiled);
        OS_RemoveFile(library);
        LIV_StampOf(source, &after, NULL);
        *stamp = before == after ? LIV_Stamp(source) : "";
        return ok;
    }
    if (!LIV_StartBuild(source, &library)) {
        *why = "the compiler " + LIV_Tools().compiler + " could not be started";
        return false;
    }
    bool ok = OS_Wait(builder);
    LIV_Finished(ok, why);
    ok = ok && LIV_Open(library, source, effect, why);
    OS_RemoveFile(library);
    // Stamped with every file the compiler named; a source saved meanwhile is built again.
    LIV_StampOf(source, &after, NULL);
    *stamp = before == after ? LIV_Stamp(source) : "";
    return ok;
}

std::string LIV_BuildTable(const std::string &path, std::string *why) {
    static int count;
    std::string object = LIV_Object(path);
    const LIV_Toolset &tools = LIV_Tools();
    std::string library = LIV_Folder() + "/table-" + std::to_string(++count) + tools.suffix;
    std::vector<std::string> args = tools.shared;
    args.insert(args.end(), {"-o", library, object});
    args.insert(args.end(), tools.link.begin(), tools.link.end());
    if (object != path && OS_Wait(LIV_Spawn(args, LIV_Folder() + "/table.log")))
        return library;
    *why = "the table of files " + path + " could not be built";
    return "";
}

// The compiler's first error and the line after it, from its log.
static std::string LIV_FirstError(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    std::string found = LIV_FirstErrorOf(log.str());
    return found.empty() ? "the compiler failed (" + path + ")" : found;
}

// What the build just ended was made from, where the compiler said; the list before it where it
// did not (a build that failed early).
static void LIV_TakeDepends(const std::string &rules, const std::string &source) {
    std::ifstream in(rules, std::ios::binary);
    std::stringstream rule;
    rule << in.rdbuf();
    std::vector<std::string> files = LIV_ReadDepends(rule.str());
    if (!files.empty())
        depends[source] = files;
    OS_RemoveFile(rules);
}

// A build's end: its handle spent, what it was made from taken, its first error where it failed.
static void LIV_Finished(bool ok, std::string *errors) {
    builder = 0;
    LIV_TakeDepends(buildDeps, buildSource);
    if (!ok)
        *errors = LIV_FirstError(buildLog);
}

bool LIV_BuildEnded(bool *ok, std::string *errors) {
    if (!builder || !OS_Ended(builder, ok))
        return false;
    LIV_Finished(*ok, errors);
    return true;
}

std::string LIV_Stamp(const std::string &source, std::vector<std::string> *files) {
    std::string stamp;
    LIV_StampOf(source, &stamp, files);
    for (const std::string &file : depends[source])
        if (file != source)
            LIV_StampOf(file, &stamp, files);
    // The files its table builds in: a saved texture or tune rebuilds the effect as its source.
    LIV_EffectFile e;
    if (LIV_Describe(source, &e))
        for (const std::string &file : LIV_DataNow(e))
            LIV_StampOf(file, &stamp, files);
    for (const std::string &file : LIV_CarriedNow())
        LIV_StampOf(file, &stamp, files);
    return stamp;
}

void LIV_CancelBuild(void) {
    if (builder)
        OS_Stop(builder);
    builder = 0;
    OS_RemoveFolder(LIV_BuildTemp(false)); // what a stopped compiler had no time to remove
}

void LIV_Cleanup(void) {
    LIV_CancelBuild();
    OS_RemoveFolder(LIV_Folder());
}
