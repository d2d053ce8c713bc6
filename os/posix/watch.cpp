// Hearing of saves on Linux: the kernel's word (inotify) where it gives one, else a look four
// times a second; a process' end from its descriptor, else a look every 10 ms; an eventfd to be
// woken.
#include "os/os.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

struct OS_Watch {
    int notify;         // inotify, where there is one
    int wake;           // to wake the waiting thread
    OS_Process process; // the process whose descriptor is open
    int processFd;
};

OS_Watch *OS_WatchStart(void) {
    return new OS_Watch{inotify_init1(IN_NONBLOCK | IN_CLOEXEC), eventfd(0, EFD_CLOEXEC), 0, -1};
}

void OS_WatchFolder(OS_Watch *watch, const std::string &folder) {
    const uint32_t events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_ATTRIB;
    if (watch->notify >= 0)
        inotify_add_watch(watch->notify, folder.c_str(), events); // again: the same watch
}

// The running process' descriptor, opened once for each process.
static int OS_ProcessFd(OS_Watch *watch, OS_Process running) {
    if (watch->process != running) {
        if (watch->processFd >= 0)
            close(watch->processFd);
        watch->processFd = running ? (int)syscall(SYS_pidfd_open, (pid_t)running, 0) : -1;
        watch->process = running;
    }
    return watch->processFd;
}

int OS_WatchWait(OS_Watch *watch, OS_Process running) {
    int processFd = OS_ProcessFd(watch, running);
    pollfd fds[3] = {{watch->wake, POLLIN, 0}, {watch->notify, POLLIN, 0}, {processFd, POLLIN, 0}};
    int wait = watch->notify < 0 ? 250 : -1;
    if (running && processFd < 0)
        wait = 10;
    int ready = poll(fds, 3, wait); // a negative descriptor is left out
    if (fds[0].revents) {
        uint64_t count;
        ssize_t taken = read(watch->wake, &count, sizeof count); // the word taken, so it is heard once
        (void)taken;
        return OS_WOKEN;
    }
    alignas(inotify_event) char events[4096];
    bool changed = watch->notify < 0 && ready == 0;
    while (watch->notify >= 0 && read(watch->notify, events, sizeof events) > 0)
        changed = true; // which file does not matter: the caller looks
    if (changed)
        return OS_CHANGED;
    return running ? OS_PROCESS_ENDED : OS_CHANGED;
}

void OS_WatchWake(OS_Watch *watch) {
    uint64_t one = 1;
    if (write(watch->wake, &one, sizeof one) != sizeof one)
        return;
}

void OS_WatchEnd(OS_Watch *watch) {
    for (int fd : {watch->notify, watch->wake, watch->processFd})
        if (fd >= 0)
            close(fd);
    delete watch;
}
