// Files and clocks on Linux, for the live host.
#include "os/os.h"

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Folders prefix-PID-* under base whose process is gone.
static void OS_RemoveStale(const std::string &base, const std::string &prefix) {
    DIR *d = opendir(base.c_str());
    while (struct dirent *entry = d ? readdir(d) : NULL) {
        std::string name = entry->d_name;
        // Keeps only names that begin with the prefix and then a dash, comparing prefix.size() + 1
        // characters. With prefix "live", "live-1234-ab12cd" is kept and "lively-1" is skipped.
        if (name.compare(0, prefix.size() + 1, prefix + "-") != 0)
            continue;
        char *end = NULL;
        // Reads the number after that dash, and end must stop on the next dash. "live-1234-ab12cd"
        // gives pid 1234; "live-12x-..." stops on 'x' and is passed over.
        long pid = strtol(name.c_str() + prefix.size() + 1, &end, 10);
        // Signal 0 only asks whether the process exists, and only ESRCH (no such process) removes
        // the folder. A process of another user (EPERM) keeps it.
        if (pid > 0 && end && *end == '-' && kill((pid_t)pid, 0) != 0 && errno == ESRCH)
            OS_RemoveFolder(base + "/" + name);
    }
    if (d)
        closedir(d);
}

std::string OS_MakeTempFolder(const char *prefix) {
    const char *tmp = getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string base = tmp && *tmp ? tmp : "/tmp";
    OS_RemoveStale(base, prefix);
    std::string name = base + "/" + prefix + "-" + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp rewrites the six X's inside name's own buffer, so on success name is the folder it
    // made.
    return mkdtemp(&name[0]) ? name : "";
}

void OS_RemoveFolder(const std::string &folder) {
    if (folder.empty())
        return;
    DIR *d = opendir(folder.c_str());
    while (struct dirent *entry = d ? readdir(d) : NULL) {
        std::string path = folder + "/" + entry->d_name;
        struct stat s;
        // Without this skip, the recursion would descend into the folder itself and its parent.
        if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, ".."))
            continue;
        // lstat does not follow links, so a link to a folder is unlinked rather than entered.
        if (lstat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode))
            OS_RemoveFolder(path);
        else
            unlink(path.c_str());
    }
    if (d)
        closedir(d);
    // This runs last, once the contents are gone, and silently fails if anything inside could not
    // be removed.
    rmdir(folder.c_str());
}

bool OS_RemoveFile(const std::string &path) { return unlink(path.c_str()) == 0; }

bool OS_FileTime(const std::string &path, double *seconds, int64_t *size) {
    struct stat s;
    if (stat(path.c_str(), &s) != 0)
        return false;
    *seconds = (double)s.st_mtim.tv_sec + s.st_mtim.tv_nsec / 1e9;
    *size = (int64_t)s.st_size;
    return true;
}

static double OS_Clock(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + t.tv_nsec / 1e9;
}

double OS_WallSeconds(void) { return OS_Clock(CLOCK_REALTIME); }
double OS_Seconds(void) { return OS_Clock(CLOCK_MONOTONIC); }

std::string OS_FullPath(const std::string &path) {
    char *real = realpath(path.c_str(), NULL);
    std::string full = real ? real : "";
    free(real);
    return full;
}
