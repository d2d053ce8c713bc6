// Watching the source in a thread of its own: a save starts a build at once (the kernel's word,
// inotify, where it gives one; else a look four times a second), and a build's end is known as
// the compiler exits (a process descriptor), so the frame loop only takes the result.
#include "live/live.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {
std::string source;
std::string stamp;    // the source as last built
std::string building; // the library being built, while one is
timespec savedAt;     // when the source being built was saved
int notify = -1;      // inotify, where there is one
int wake = -1;        // to stop the thread
int compiler = -1;    // the running build's process, as a descriptor
std::thread watcher;
std::mutex doneLock;
bool done; // a build ended, its result in result
LIV_BuildResult result;
std::atomic<uint32_t> starts; // builds started
} // namespace

// Folders, not files: editors save by writing a new file and renaming it over the old one.
static void LIV_Watch(const std::vector<std::string> &files) {
    const uint32_t events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_ATTRIB;
    for (const std::string &file : files) {
        size_t slash = file.find_last_of('/');
        std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
        if (notify >= 0)
            inotify_add_watch(notify, folder.c_str(), events); // again: the same watch
    }
}

static void LIV_StopRunning(void) {
    LIV_CancelBuild();
    if (compiler >= 0)
        close(compiler);
    compiler = -1;
    if (!building.empty())
        unlink(building.c_str());
    building.clear();
}

// A save starts a build of the newest source. A save while a build runs stops that build first:
// a compiler that never ends (an include of a pipe, say) holds nothing up.
static void LIV_Saved(void) {
    std::vector<std::string> files;
    std::string now = LIV_Stamp(source, &files);
    if (now == stamp)
        return;
    LIV_Watch(files); // the source may include another header now
    if (!building.empty()) {
        fprintf(stderr, "live: a newer save: the build running is stopped\n");
        LIV_StopRunning();
    }
    stamp = now;
    struct stat s;
    if (stat(source.c_str(), &s) == 0)
        savedAt = s.st_mtim;
    pid_t pid = LIV_StartBuild(source, &building);
    if (pid <= 0) {
        building.clear();
        return;
    }
    compiler = (int)syscall(SYS_pidfd_open, pid, 0);
    starts++;
}

static void LIV_Reap(void) {
    LIV_BuildResult ended;
    if (!LIV_BuildEnded(&ended.ok, &ended.errors))
        return;
    ended.library = building;
    ended.savedAt = savedAt;
    building.clear();
    if (compiler >= 0)
        close(compiler);
    compiler = -1;
    std::lock_guard<std::mutex> hold(doneLock);
    if (done && !result.library.empty()) // never taken: a newer one replaces it
        unlink(result.library.c_str());
    result = ended;
    done = true;
}

static void LIV_WatchLoop(void) {
    LIV_Saved(); // a save while the first build ran
    for (;;) {
        pollfd fds[3] = {{wake, POLLIN, 0}, {notify, POLLIN, 0}, {compiler, POLLIN, 0}};
        // Without inotify the source is looked at four times a second; without a process
        // descriptor, the build every 10 ms.
        int wait = notify < 0 ? 250 : -1;
        if (!building.empty() && compiler < 0)
            wait = 10;
        poll(fds, 3, wait); // a negative descriptor is left out
        if (fds[0].revents)
            return;
        alignas(inotify_event) char events[4096];
        bool changed = notify < 0;
        while (notify >= 0 && read(notify, events, sizeof events) > 0)
            changed = true; // which file does not matter: the stamp tells
        if (changed)
            LIV_Saved();
        if (!building.empty())
            LIV_Reap();
    }
}

void LIV_StartWatching(const std::string &file, const std::string &built) {
    source = file;
    std::vector<std::string> files;
    LIV_Stamp(source, &files);
    stamp = built;
    notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake = eventfd(0, EFD_CLOEXEC);
    LIV_Watch(files);
    // The thread takes no signal: the effect's guard (its timer's SIGALRM) and the requests to
    // end are all for the main thread.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    watcher = std::thread(LIV_WatchLoop);
    pthread_sigmask(SIG_SETMASK, &before, NULL);
}

bool LIV_TakeBuild(LIV_BuildResult *taken) {
    std::lock_guard<std::mutex> hold(doneLock);
    if (!done)
        return false;
    *taken = result;
    done = false;
    return true;
}

uint32_t LIV_BuildsStarted(void) { return starts; }

void LIV_StopWatching(void) {
    if (watcher.joinable()) {
        uint64_t one = 1;
        if (write(wake, &one, sizeof one) == sizeof one)
            watcher.join();
        else
            watcher.detach();
    }
    LIV_StopRunning();
    LIV_BuildResult left;
    if (LIV_TakeBuild(&left) && !left.library.empty())
        unlink(left.library.c_str());
}
