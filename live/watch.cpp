// Watching the sources (an effect's, or a demo's parts') in a thread of its own: a save starts a
// build at once (the kernel's word,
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
std::vector<std::string> sources;
std::vector<std::string> stamps; // each source as last built
std::string building;            // the library being built, while one is
int32_t buildingSource;          // whose
timespec savedAt;                // when the source being built was saved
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

// A save starts a build of the newest source. A save of the source being built stops that build
// first: a compiler that never ends (an include of a pipe, say) holds nothing up. Another source
// saved meanwhile waits for the build running: its stamp still differs when that build ends.
static void LIV_Saved(void) {
    for (size_t i = 0; i < sources.size(); i++) {
        std::vector<std::string> files;
        std::string now = LIV_Stamp(sources[i], &files);
        if (now == stamps[i])
            continue;
        LIV_Watch(files); // the source may include another header now
        if (!building.empty() && buildingSource != (int32_t)i)
            continue;
        if (!building.empty()) {
            fprintf(stderr, "live: a newer save: the build running is stopped\n");
            LIV_StopRunning();
        }
        stamps[i] = now;
        struct stat s;
        if (stat(sources[i].c_str(), &s) == 0)
            savedAt = s.st_mtim;
        pid_t pid = LIV_StartBuild(sources[i], &building);
        if (pid <= 0) {
            building.clear();
            continue;
        }
        buildingSource = (int32_t)i;
        compiler = (int)syscall(SYS_pidfd_open, pid, 0);
        starts++;
    }
}

static void LIV_Reap(void) {
    LIV_BuildResult ended;
    if (!LIV_BuildEnded(&ended.ok, &ended.errors))
        return;
    ended.library = building;
    ended.source = buildingSource;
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
        if (!building.empty()) {
            LIV_Reap();
            if (building.empty())
                LIV_Saved(); // a source saved while another was being built
        }
    }
}

void LIV_StartWatching(const std::vector<std::string> &files,
                       const std::vector<std::string> &built) {
    sources = files;
    stamps = built;
    notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake = eventfd(0, EFD_CLOEXEC);
    for (const std::string &source : sources) {
        std::vector<std::string> taken;
        LIV_Stamp(source, &taken);
        LIV_Watch(taken);
    }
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
