// Building the effect as a shared library, in the background while the old one draws, and
// knowing when its source has changed.
#include "live/live.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

static pid_t builder = -1;
static std::string buildLog;

// A folder of our own for the libraries (under TMPDIR, else /tmp): each build gets a new name,
// since the loader would hand back the library already loaded for a name it has seen.
static const std::string &LIV_Folder(void) {
    static std::string folder;
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/fxlive-XXXXXX";
        folder = mkdtemp(&name[0]) ? name : "";
    }
    return folder;
}

// The table of files the build made for the effect in source: the one that names it, else one
// whose effect has the same file name (a copy of an effect, edited elsewhere).
static std::string LIV_DataTable(const std::string &source) {
    char *real = realpath(source.c_str(), NULL);
    if (!real)
        return "";
    std::string wanted = std::string("// Source: ") + real, same, named;
    free(real);
    std::string base = "/" + wanted.substr(wanted.rfind('/') + 1);
    DIR *folder = opendir(FX_LIVE_DATA);
    while (struct dirent *entry = folder ? readdir(folder) : NULL) {
        std::string path = std::string(FX_LIVE_DATA "/") + entry->d_name, line;
        std::ifstream in(path);
        for (int i = 0; i < 2 && std::getline(in, line); i++) {
            if (line == wanted)
                same = path;
            else if (line.rfind("// Source: ", 0) == 0 && line.size() > base.size() &&
                     line.compare(line.size() - base.size(), base.size(), base) == 0)
                named = path;
        }
    }
    if (folder)
        closedir(folder);
    return same.empty() ? named : same;
}

extern char **environ;

// Starts the compiler with args (its name first) as a group of its own, so that it and all it
// starts can be stopped as one, with its output into log and TMPDIR in our folder (so that what
// a stopped one leaves is removed with it). Spawned rather than forked: the host's copy of its
// memory maps, for the moment before the compiler replaces it, costs milliseconds a build.
static pid_t LIV_Spawn(const char *const *args, const char *log) {
    std::vector<char *> env;
    std::string tmpdir = "TMPDIR=" + LIV_Folder();
    for (char **e = environ; *e; e++)
        if (strncmp(*e, "TMPDIR=", 7) != 0)
            env.push_back(*e);
    env.push_back(&tmpdir[0]);
    env.push_back(NULL);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t child = -1;
    if (posix_spawnp(&child, FX_LIVE_CXX, &files, &attr, (char *const *)args, env.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    return child;
}

static void LIV_StampOf(const std::string &path, std::string *stamp,
                        std::vector<std::string> *files) {
    if (files)
        files->push_back(path);
    struct stat s;
    if (stat(path.c_str(), &s) == 0)
        *stamp += path + ":" + std::to_string(s.st_mtim.tv_sec) + "." +
                  std::to_string(s.st_mtim.tv_nsec) + ":" + std::to_string(s.st_size) + ";";
    else
        *stamp += path + ":missing;";
}

// The path an .incbin line of a table names, its quoting undone: the table quotes it for the
// assembler and again for the C string the assembly stands in, so \\\\ is \ and \\\" is ".
static bool LIV_IncbinPath(const std::string &line, std::string *path) {
    size_t at = line.find(".incbin \\\"");
    if (at == std::string::npos)
        return false;
    path->clear();
    for (size_t i = at + 10; i < line.size(); i++) {
        if (line.compare(i, 4, "\\\\\\\\") == 0 || line.compare(i, 4, "\\\\\\\"") == 0) {
            *path += line[i + 3];
            i += 3;
        } else if (line.compare(i, 2, "\\\"") == 0) {
            return true;
        } else {
            *path += line[i];
        }
    }
    return false;
}

// A part's stamp: its own and that of each file it assembles in (a table's data files).
static std::string LIV_PartStamp(const std::string &source) {
    std::string stamp, line, path;
    LIV_StampOf(source, &stamp, NULL);
    std::ifstream in(source);
    while (std::getline(in, line))
        if (LIV_IncbinPath(line, &path))
            LIV_StampOf(path, &stamp, NULL);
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
    const char *args[] = {FX_LIVE_CXX,       "-std=c++17", "-O2",          "-fPIC",        "-c",
                          "-I" FX_LIVE_ROOT, "-o",         object.c_str(), source.c_str(), NULL};
    pid_t child = LIV_Spawn(args, "/dev/null");
    int status = 0;
    bool ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0;
    known = {stamp, ok ? object : source};
    return known.second;
}

pid_t LIV_StartBuild(const std::string &source, std::string *library) {
    static int count;
    *library = LIV_Folder() + "/effect-" + std::to_string(++count) + ".so";
    buildLog = LIV_Folder() + "/build.log";
    std::string table = LIV_DataTable(source), glue = LIV_Object(FX_LIVE_ROOT "/live/export.cpp");
    if (!table.empty())
        table = LIV_Object(table);
    // Symbolic: the library keeps its own settings and hooks rather than the host's.
    const char *args[] = {FX_LIVE_CXX,
                          "-std=c++17",
                          "-O2",
                          "-fPIC",
                          "-shared",
                          "-Wl,-Bsymbolic",
                          "-I" FX_LIVE_ROOT,
                          "-o",
                          library->c_str(),
                          source.c_str(),
                          glue.c_str(),
                          table.empty() ? NULL : table.c_str(),
                          NULL};
    builder = LIV_Spawn(args, buildLog.c_str());
    return builder > 0 ? builder : 0;
}

bool LIV_BuildNow(const std::string &source, LIV_Effect *effect, std::string *why) {
    bool ok = false;
    std::string library;
    if (!LIV_StartBuild(source, &library)) {
        *why = "the compiler could not be started";
        return false;
    }
    while (!LIV_BuildEnded(&ok, why))
        usleep(20000);
    ok = ok && LIV_Open(library, effect, why);
    unlink(library.c_str());
    return ok;
}

std::string LIV_BuildTable(const std::string &path, std::string *why) {
    static int count;
    std::string object = LIV_Object(path);
    std::string library = LIV_Folder() + "/table-" + std::to_string(++count) + ".so";
    const char *args[] = {FX_LIVE_CXX,     "-shared",      "-fPIC", "-o",
                          library.c_str(), object.c_str(), NULL};
    pid_t child = object == path ? -1 : LIV_Spawn(args, "/dev/null");
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0)
        return library;
    *why = "the table of files " + path + " could not be built";
    return "";
}

std::string LIV_TrackRoot(const std::string &source) {
    char *real = realpath(source.c_str(), NULL), *root = realpath(FX_LIVE_ROOT, NULL);
    std::string file = real ? real : source, top = root ? root : FX_LIVE_ROOT;
    free(real);
    free(root);
    if (file.compare(0, top.size() + 1, top + "/") == 0)
        return top;
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "." : file.substr(0, slash);
}

// The compiler's first error and the line after it (the code it points at).
static std::string LIV_FirstError(void) {
    std::ifstream log(buildLog);
    std::string line, found;
    while (std::getline(log, line)) {
        if (!found.empty())
            return found + "\n" + line;
        if (line.find("error") != std::string::npos)
            found = line;
    }
    return found.empty() ? "the compiler failed (" + buildLog + ")" : found;
}

bool LIV_BuildEnded(bool *ok, std::string *errors) {
    int status = 0;
    if (builder < 0 || waitpid(builder, &status, WNOHANG) != builder)
        return false;
    builder = -1;
    *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!*ok)
        *errors = LIV_FirstError();
    return true;
}

// A header an effect includes in quotes: beside its source, else from the top of the tree
// (fxframe.h, an older effect's effect/vis.h).
static std::string LIV_HeaderPath(const std::string &source, const std::string &name) {
    std::string beside = source.substr(0, source.find_last_of('/') + 1) + name;
    return access(beside.c_str(), F_OK) == 0 ? beside : std::string(FX_LIVE_ROOT) + "/" + name;
}

std::string LIV_Stamp(const std::string &source, std::vector<std::string> *files) {
    std::string stamp;
    LIV_StampOf(source, &stamp, files);
    std::ifstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find("#include \"");
        if (at == std::string::npos)
            continue;
        size_t start = at + 10, end = line.find('"', start);
        if (end != std::string::npos)
            LIV_StampOf(LIV_HeaderPath(source, line.substr(start, end - start)), &stamp, files);
    }
    // The files its table builds in: a saved texture or tune rebuilds the effect as its source.
    std::string table = LIV_DataTable(source), path;
    std::ifstream data(table.empty() ? "/dev/null" : table);
    while (std::getline(data, line))
        if (LIV_IncbinPath(line, &path))
            LIV_StampOf(path, &stamp, files);
    return stamp;
}

void LIV_CancelBuild(void) {
    if (builder <= 0)
        return;
    kill(-builder, SIGKILL);
    kill(builder, SIGKILL);
    waitpid(builder, NULL, 0);
    builder = -1;
}

void LIV_Cleanup(void) {
    LIV_CancelBuild();
    const std::string &folder = LIV_Folder();
    if (folder.empty())
        return;
    DIR *d = opendir(folder.c_str());
    while (struct dirent *entry = d ? readdir(d) : NULL)
        if (strcmp(entry->d_name, ".") && strcmp(entry->d_name, ".."))
            unlink((folder + "/" + entry->d_name).c_str());
    if (d)
        closedir(d);
    rmdir(folder.c_str());
}
