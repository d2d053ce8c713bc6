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
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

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

bool LIV_StartBuild(const std::string &source, std::string *library) {
    static int count;
    *library = LIV_Folder() + "/effect-" + std::to_string(++count) + ".so";
    buildLog = LIV_Folder() + "/build.log";
    std::string table = LIV_DataTable(source);
    builder = fork();
    if (builder < 0)
        return false;
    if (builder == 0) {
        setpgid(0, 0); // the compiler and all it starts, to be stopped as one
        setenv("TMPDIR", LIV_Folder().c_str(), 1); // and what a stopped one leaves, to be removed
        int log = open(buildLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        // Symbolic: the library keeps its own settings and hooks rather than the host's.
        execlp(FX_LIVE_CXX, FX_LIVE_CXX, "-std=c++17", "-O2", "-fPIC", "-shared", "-Wl,-Bsymbolic",
               "-I" FX_LIVE_ROOT, "-o", library->c_str(), source.c_str(),
               FX_LIVE_ROOT "/live/export.cpp", table.empty() ? (char *)NULL : table.c_str(),
               (char *)NULL);
        _exit(127);
    }
    return true;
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

static void LIV_StampOf(const std::string &path, std::string *stamp) {
    struct stat s;
    if (stat(path.c_str(), &s) == 0)
        *stamp += path + ":" + std::to_string(s.st_mtim.tv_sec) + "." +
                  std::to_string(s.st_mtim.tv_nsec) + ":" + std::to_string(s.st_size) + ";";
    else
        *stamp += path + ":missing;";
}

std::string LIV_Stamp(const std::string &source) {
    std::string stamp;
    LIV_StampOf(source, &stamp);
    std::ifstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find("#include \"effect/");
        if (at == std::string::npos)
            continue;
        size_t start = at + 10, end = line.find('"', start);
        if (end != std::string::npos)
            LIV_StampOf(std::string(FX_LIVE_ROOT) + "/" + line.substr(start, end - start), &stamp);
    }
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
