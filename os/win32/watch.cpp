// Hearing of saves on Windows: a change notification for each folder, an event to be woken, and
// the compiler's process handle, all waited on at once.
#include "os/os.h"

#include <windows.h>

HANDLE OS_ProcessHandle(OS_Process process); // process.cpp

struct OS_Watch {
    HANDLE wake;
    std::vector<std::string> folders;
    std::vector<HANDLE> changes;
};

OS_Watch *OS_WatchStart(void) { return new OS_Watch{CreateEventA(NULL, FALSE, FALSE, NULL), {}, {}}; }

void OS_WatchFolder(OS_Watch *watch, const std::string &folder) {
    for (const std::string &known : watch->folders)
        if (_stricmp(known.c_str(), folder.c_str()) == 0)
            return;
    if (watch->changes.size() + 2 >= MAXIMUM_WAIT_OBJECTS)
        return;
    HANDLE change = FindFirstChangeNotificationA(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE);
    if (change == INVALID_HANDLE_VALUE)
        return;
    watch->folders.push_back(folder);
    watch->changes.push_back(change);
}

// Every folder's notice taken, so that none fires again; true where one had fired.
static bool OS_WatchTake(OS_Watch *watch) {
    bool fired = false;
    for (HANDLE change : watch->changes)
        if (WaitForSingleObject(change, 0) == WAIT_OBJECT_0) {
            FindNextChangeNotification(change);
            fired = true;
        }
    return fired;
}

// A save in place (as most Windows editors write: the file cut, then written) is heard as
// several changes: the change is told once the folders have been quiet for 50 ms (a second at
// the most), so that one save builds once. The wake and the compiler's end keep their signals.
static void OS_WatchQuiet(OS_Watch *watch) {
    OS_WatchTake(watch);
    for (int round = 0; round < 20; round++) {
        DWORD which = WaitForMultipleObjects((DWORD)watch->changes.size(), watch->changes.data(),
                                             FALSE, 50);
        if (which == WAIT_TIMEOUT || which == WAIT_FAILED || !OS_WatchTake(watch))
            return;
    }
}

int OS_WatchWait(OS_Watch *watch, OS_Process running) {
    std::vector<HANDLE> all = {watch->wake};
    HANDLE process = OS_ProcessHandle(running);
    if (process)
        all.push_back(process);
    all.insert(all.end(), watch->changes.begin(), watch->changes.end());
    // Without a folder to watch, a look four times a second.
    DWORD wait = watch->changes.empty() ? 250 : INFINITE;
    DWORD which = WaitForMultipleObjects((DWORD)all.size(), all.data(), FALSE, wait);
    if (which == WAIT_OBJECT_0)
        return OS_WOKEN;
    if (process && which == WAIT_OBJECT_0 + 1)
        return OS_PROCESS_ENDED;
    OS_WatchQuiet(watch);
    return OS_CHANGED;
}

void OS_WatchWake(OS_Watch *watch) { SetEvent(watch->wake); }

void OS_WatchEnd(OS_Watch *watch) {
    for (HANDLE change : watch->changes)
        FindCloseChangeNotification(change);
    CloseHandle(watch->wake);
    delete watch;
}
