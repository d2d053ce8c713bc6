// A compiler's process on Windows: started suspended into a job of its own, so that it and all
// it starts (the compiler proper, the assembler, the linker) are ended as one.
#include "os/os.h"

#include <windows.h>

struct OS_Child {
    HANDLE process, job;
};

// One argument as the C runtime's parser reads it back: quoted where it has a space, a tab or a
// quote, with the backslashes before a quote doubled.
static std::string OS_Quote(const std::string &arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string quoted = "\"";
    size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            slashes++;
            continue;
        }
        quoted.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        quoted += c;
    }
    quoted.append(slashes * 2, '\\');
    return quoted + "\"";
}

// The environment block of ours with TMP, TEMP and TMPDIR set to temp.
static std::string OS_Environment(const std::string &temp) {
    std::string block;
    char *all = GetEnvironmentStringsA();
    for (const char *e = all; e && *e; e += strlen(e) + 1)
        if (_strnicmp(e, "TMP=", 4) && _strnicmp(e, "TEMP=", 5) && _strnicmp(e, "TMPDIR=", 7))
            block.append(e, strlen(e) + 1);
    if (all)
        FreeEnvironmentStringsA(all);
    for (const char *name : {"TMP=", "TEMP=", "TMPDIR="})
        block += name + temp + std::string(1, '\0');
    return block + '\0';
}

bool OS_Launch(const std::vector<std::string> &args) {
    std::string line, program = args.empty() ? "" : OS_FindProgram(args[0]);
    for (const std::string &a : args)
        line += (line.empty() ? "" : " ") + OS_Quote(a);
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION made = {};
    if (program.empty() ||
        !CreateProcessA(program.c_str(), &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &start, &made))
        return false;
    CloseHandle(made.hThread);
    CloseHandle(made.hProcess);
    return true;
}

OS_Process OS_Start(const std::vector<std::string> &args, const std::string &log,
                    const std::string &temp) {
    if (args.empty())
        return 0;
    std::string line, program = OS_FindProgram(args[0]), env = OS_Environment(temp);
    for (const std::string &a : args)
        line += (line.empty() ? "" : " ") + OS_Quote(a);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE out = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = start.hStdError = out;
    PROCESS_INFORMATION made = {};
    HANDLE job = CreateJobObjectA(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit = {};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit);
    BOOL ok = out != INVALID_HANDLE_VALUE && !program.empty() &&
              CreateProcessA(program.c_str(), &line[0], NULL, NULL, TRUE,
                             CREATE_SUSPENDED | CREATE_NO_WINDOW, &env[0], NULL, &start, &made);
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    if (!ok) {
        if (job)
            CloseHandle(job);
        return 0;
    }
    if (job)
        AssignProcessToJobObject(job, made.hProcess);
    ResumeThread(made.hThread);
    CloseHandle(made.hThread);
    return (OS_Process) new OS_Child{made.hProcess, job};
}

static void OS_Spend(OS_Child *child) {
    CloseHandle(child->process);
    if (child->job)
        CloseHandle(child->job); // ends whatever it started and left running
    delete child;
}

static bool OS_Exited(OS_Process process, DWORD wait, bool *ok) {
    OS_Child *child = (OS_Child *)process;
    if (!child || WaitForSingleObject(child->process, wait) != WAIT_OBJECT_0)
        return false;
    DWORD code = 1;
    GetExitCodeProcess(child->process, &code);
    *ok = code == 0;
    OS_Spend(child);
    return true;
}

bool OS_Ended(OS_Process process, bool *ok) { return OS_Exited(process, 0, ok); }

bool OS_WaitUpTo(OS_Process process, double seconds, bool *ok) {
    return OS_Exited(process, (DWORD)(seconds * 1000), ok);
}

bool OS_Wait(OS_Process process) {
    bool ok = false;
    return OS_Exited(process, INFINITE, &ok) && ok;
}

// Ending a job only starts its processes' ends: until the last is gone, a linker may still
// hold or write its output. Waited for (five seconds at the most), so that the caller may remove
// the folder they wrote in.
static void OS_AwaitJobEmpty(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info;
    for (int i = 0; i < 250; i++) {
        if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info,
                                       sizeof info, NULL) ||
            info.ActiveProcesses == 0)
            return;
        Sleep(20);
    }
}

void OS_Stop(OS_Process process) {
    OS_Child *child = (OS_Child *)process;
    if (!child)
        return;
    if (child->job)
        TerminateJobObject(child->job, 1);
    TerminateProcess(child->process, 1);
    WaitForSingleObject(child->process, 5000);
    if (child->job)
        OS_AwaitJobEmpty(child->job);
    OS_Spend(child);
}

// The handle to wait on for a process' end, for the watcher.
HANDLE OS_ProcessHandle(OS_Process process) {
    return process ? ((OS_Child *)process)->process : NULL;
}

std::string OS_FindProgram(const std::string &name) {
    if (name.find_first_of("/\\:") != std::string::npos) {
        DWORD attributes = GetFileAttributesA(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return name;
        attributes = GetFileAttributesA((name + ".exe").c_str());
        return attributes != INVALID_FILE_ATTRIBUTES ? name + ".exe" : "";
    }
    char found[MAX_PATH];
    DWORD n = SearchPathA(NULL, name.c_str(), ".exe", MAX_PATH, found, NULL);
    return n > 0 && n < MAX_PATH ? std::string(found) : "";
}

std::string OS_ProgramFolder(void) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string self(path, n < MAX_PATH ? n : 0);
    for (char &c : self)
        c = c == '\\' ? '/' : c;
    size_t slash = self.find_last_of('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}
