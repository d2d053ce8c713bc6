// A compiler's process on Linux: spawned as a group of its own, so that it and all it starts can
// be stopped as one. Spawned rather than forked: the host's copy of its memory maps, for the
// moment before the compiler replaces it, costs milliseconds a build.
#include "os/os.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

OS_Process OS_Start(const std::vector<std::string> &args, const std::string &log,
                    const std::string &temp) {
    // env points into these strings, so they must live until the spawn.
    std::vector<std::string> set = {"TMPDIR=" + temp, "TMP=" + temp, "TEMP=" + temp};
    std::vector<char *> env, argv;
    // Inherited TMPDIR, TMP and TEMP are dropped, to be replaced by temp. Matching with the '='
    // keeps names such as "TMPX=".
    for (char **e = environ; *e; e++)
        if (strncmp(*e, "TMPDIR=", 7) && strncmp(*e, "TMP=", 4) && strncmp(*e, "TEMP=", 5))
            env.push_back(*e);
    for (std::string &s : set)
        env.push_back(&s[0]);
    env.push_back(NULL);
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(NULL);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The log is opened in the child as its standard output, emptied if it exists.
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error goes to the same file as the output.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Process group 0 makes the child's own pid its group id, which OS_Stop's kill(-pid) relies
    // on.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t child = -1;
    // posix_spawnp searches the PATH. Any nonzero return, or no arguments, gives 0 for "none".
    if (args.empty() || posix_spawnp(&child, argv[0], &files, &attr, argv.data(), env.data()))
        child = 0;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    return child;
}

bool OS_Launch(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(NULL);
    pid_t child;
    // Without file actions or attributes the program keeps our output and our process group, so
    // OS_Stop on another process never reaches it.
    return !args.empty() && posix_spawnp(&child, argv[0], NULL, NULL, argv.data(), environ) == 0;
}

static bool OS_Exited(pid_t process, int options, bool *ok) {
    int status = 0;
    // waitpid returns the pid only once it reaps the child; with WNOHANG a running child gives 0,
    // so false. After reaping, the pid is spent.
    if (process <= 0 || waitpid(process, &status, options) != process)
        return false;
    *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}

bool OS_Ended(OS_Process process, bool *ok) { return OS_Exited((pid_t)process, WNOHANG, ok); }

// Looked at every half millisecond: a quick compiler's tens of milliseconds lose little to it.
bool OS_WaitUpTo(OS_Process process, double seconds, bool *ok) {
    struct timespec nap = {0, 500000};
    // Time is counted in naps, not read from a clock, so overslept naps make the real wait longer.
    // One second allows 2000 looks, and a last look follows even when seconds is 0.
    for (double waited = 0; waited < seconds; waited += 0.0005) {
        if (OS_Ended(process, ok))
            return true;
        nanosleep(&nap, NULL);
    }
    return OS_Ended(process, ok);
}

bool OS_Wait(OS_Process process) {
    bool ok = false;
    return OS_Exited((pid_t)process, 0, &ok) && ok;
}

void OS_Stop(OS_Process process) {
    if (process <= 0)
        return;
    // The negative pid signals the whole group, then the leader itself. The waitpid reaps it so it
    // leaves no zombie.
    kill(-(pid_t)process, SIGKILL);
    kill((pid_t)process, SIGKILL);
    waitpid((pid_t)process, NULL, 0);
}

std::string OS_FindProgram(const std::string &name) {
    // A name with a slash is checked where it stands, not searched for.
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : "";
    const char *path = getenv("PATH");
    // Without a PATH, these two folders are searched.
    std::string folders = path ? path : "/usr/bin:/bin";
    // The loop splits on ':', and at <= size reaches the last entry. end > at skips empty entries,
    // so "/a::/b" tries /a/name then /b/name.
    for (size_t at = 0, end; at <= folders.size(); at = end + 1) {
        end = folders.find(':', at);
        end = end == std::string::npos ? folders.size() : end;
        std::string candidate = folders.substr(at, end - at) + "/" + name;
        struct stat s;
        // Only a regular file that we may execute qualifies.
        if (end > at && stat(candidate.c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

std::string OS_ProgramFolder(void) {
    char path[4096];
    // readlink adds no terminator, so its length n builds the string; on failure "." is used.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self = n > 0 ? std::string(path, (size_t)n) : ".";
    size_t slash = self.find_last_of('/');
    // "/usr/bin/live" gives "/usr/bin".
    return slash == std::string::npos ? "." : self.substr(0, slash);
}
