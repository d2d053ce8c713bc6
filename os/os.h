// What the live host asks of the operating system, the same calls on Linux (os/posix/)
// and on Windows (os/win32/): a compiler started and stopped, a library loaded, an
// effect's hook run so that its crash is survived, a save in a folder heard; threads and locks
// are os/threads.h's.
#pragma once

#include <stdint.h>

#include "os/threads.h"

#include <string>
#include <vector>

// ---- Processes -------------------------------------------------------------------------------

typedef intptr_t OS_Process; // 0: none

// Starts args[0] (looked for on the PATH where it names no folder) with the rest as its
// arguments, its output and errors into log (made anew), its temporary files under temp (TMPDIR,
// TMP and TEMP), with what it starts in turn kept together so that OS_Stop ends them all.
// Returns 0 when it cannot be started.
OS_Process OS_Start(const std::vector<std::string> &args, const std::string &log,
                    const std::string &temp);

// Starts a program that lives on its own (another tool beside ours: not waited for, not stopped
// with us), its output where ours goes. False when it cannot be started.
bool OS_Launch(const std::vector<std::string> &args);

// Whether the process has ended, not waiting; once it has, *ok says whether it exited with 0 and
// the handle is spent.
bool OS_Ended(OS_Process process, bool *ok);

// Waits for the process to end: whether it exited with 0. The handle is spent.
bool OS_Wait(OS_Process process);

// Waits at most seconds for the process to end: false when it still runs (the handle kept);
// true once it has ended, *ok and the handle as for OS_Ended.
bool OS_WaitUpTo(OS_Process process, double seconds, bool *ok);

// Ends the process and all it started, and waits for them. The handle is spent.
void OS_Stop(OS_Process process);

// The full path of a program of that name on the PATH (with ".exe" tried on Windows), or "".
std::string OS_FindProgram(const std::string &name);

// The folder of the running program's own file, without a separator at the end.
std::string OS_ProgramFolder(void);

// ---- Libraries -------------------------------------------------------------------------------

// A built library loaded and its static initialisers run; null with the loader's reason.
void *OS_LoadLibrary(const std::string &path, std::string *why);

// The address of a name the library exports, or null.
void *OS_Symbol(void *library, const char *name);

void OS_FreeLibrary(void *library);

// ---- A C compiler inside the host ------------------------------------------------------------

// TinyCC's library, where the host was built with it (Linux): C sources and objects compiled and
// linked in memory, the names they lack taken from the host's own. Windows has none: there TinyCC
// runs as a program of its own, its licence keeping it apart from ours.
bool OS_HasMemoryCompiler(void);

// Compiles and links files (C sources, objects) in memory, with folders to look in for headers;
// nothing of theirs runs yet, and any thread may call it. Null, with the first error (a warning
// counts as one).
void *OS_CompileInMemory(const std::vector<std::string> &files,
                         const std::vector<std::string> &includes, std::string *why);

// What OS_CompileInMemory made, its static initialisers run now on the calling thread: from here
// a library for OS_Symbol and OS_FreeLibrary (which also discards one never loaded).
void *OS_LoadCompiled(void *compiled);

// ---- Calls that may crash --------------------------------------------------------------------

// Calls call(context) watched: returns null when it came back, else what stopped it ("stuck"
// when it had not come back after that many seconds, or the fault's name: "SIGSEGV", "access
// violation", ...). Called from one thread, the main one.
const char *OS_Guarded(void (*call)(void *), void *context, int seconds);

// Calls call(code) as the process ends by exit(), whoever calls it (a hook too), with the exit
// code where the system tells it, else -1.
void OS_AtExit(void (*call)(int code));

// ---- Files and time --------------------------------------------------------------------------

// A new folder of our own under the system's temporary folder, named prefix, this process' id
// and a unique end; "" when none can be made. The folders of that prefix that processes no longer
// running left (a host that crashed, or was killed) are removed first.
std::string OS_MakeTempFolder(const char *prefix);

// Removes folder with everything in it (a link inside removed, not followed).
void OS_RemoveFolder(const std::string &folder);

// Removes a file; false when it cannot be (in use, say).
bool OS_RemoveFile(const std::string &path);

// When the file was last written, in seconds on the clock of OS_WallSeconds (to the
// nanosecond where the file system keeps it), and its size. False when there is no such file.
bool OS_FileTime(const std::string &path, double *seconds, int64_t *size);

// The time of day in seconds, on the file times' clock.
double OS_WallSeconds(void);

// A steady clock in seconds, for intervals.
double OS_Seconds(void);

// The absolute path of an existing file, its links resolved; "" when there is none.
std::string OS_FullPath(const std::string &path);

// ---- Hearing of saves ------------------------------------------------------------------------

struct OS_Watch; // the folders watched and the ways to be woken

enum { OS_WOKEN, OS_CHANGED, OS_PROCESS_ENDED };

OS_Watch *OS_WatchStart(void);

// Watches folder for files written, made, renamed and removed; a folder already watched is
// ignored.
void OS_WatchFolder(OS_Watch *watch, const std::string &folder);

// Waits until a watched folder changes (OS_CHANGED; possibly only the timing of a look where the
// system tells nothing), the running process ends (OS_PROCESS_ENDED; 0 for none), or
// OS_WatchWake is called from another thread (OS_WOKEN).
int OS_WatchWait(OS_Watch *watch, OS_Process running);

// Wakes the thread waiting in OS_WatchWait, or the next to wait.
void OS_WatchWake(OS_Watch *watch);

void OS_WatchEnd(OS_Watch *watch);
