// Files and clocks on Windows, for the live host. Paths come back with '/' between
// folders, which every call here takes as well as '\'.
#include "os/os.h"

#include <stdlib.h>
#include <windows.h>

static std::string OS_Forward(std::string path) {
    for (char &c : path)
        c = c == '\\' ? '/' : c;
    return path;
}

// Folders prefix-PID-* under base whose process is gone.
static void OS_RemoveStale(const std::string &base, const std::string &prefix) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((base + prefix + "-*").c_str(), &found);
    while (find != INVALID_HANDLE_VALUE) {
        char *end = NULL;
        unsigned long pid = strtoul(found.cFileName + prefix.size() + 1, &end, 10);
        bool named = pid && end && *end == '-', gone = false;
        // A process that cannot be opened for another reason than its absence is left alone.
        HANDLE process = named ? OpenProcess(SYNCHRONIZE, FALSE, (DWORD)pid) : NULL;
        if (process) {
            gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
            CloseHandle(process);
        } else {
            gone = named && GetLastError() == ERROR_INVALID_PARAMETER;
        }
        if (gone && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            OS_RemoveFolder(base + found.cFileName);
        if (!FindNextFileA(find, &found)) {
            FindClose(find);
            find = INVALID_HANDLE_VALUE;
        }
    }
}

std::string OS_MakeTempFolder(const char *prefix) {
    char temp[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, temp);
    std::string base = n > 0 && n < MAX_PATH ? OS_Forward(temp) : "./";
    if (base.back() != '/')
        base += '/';
    OS_RemoveStale(base, prefix);
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string folder = base + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount() + attempt);
        if (CreateDirectoryA(folder.c_str(), NULL))
            return folder;
    }
    return "";
}

// Deletes a file. Windows may hold one a moment after its last user let it go (a library just
// unloaded, a scanner reading it): refused as in use or denied, it is tried again, for a second.
static void OS_DeleteSoon(const std::string &path) {
    for (int attempt = 0; !DeleteFileA(path.c_str()) && attempt < 20; attempt++) {
        DWORD why = GetLastError();
        if (why != ERROR_ACCESS_DENIED && why != ERROR_SHARING_VIOLATION)
            return;
        Sleep(50);
    }
}

// What the folder holds, then the folder: false where it is still there.
static bool OS_RemoveOnce(const std::string &folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "/*").c_str(), &found);
    while (find != INVALID_HANDLE_VALUE) {
        std::string path = folder + "/" + found.cFileName, name = found.cFileName;
        DWORD kind = found.dwFileAttributes;
        if (!(kind & FILE_ATTRIBUTE_DIRECTORY))
            OS_DeleteSoon(path);
        else if (kind & FILE_ATTRIBUTE_REPARSE_POINT) // a link: itself, not what it points at
            RemoveDirectoryA(path.c_str());
        else if (name != "." && name != "..")
            OS_RemoveOnce(path);
        if (!FindNextFileA(find, &found))
            break;
    }
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
    return RemoveDirectoryA(folder.c_str()) || GetLastError() != ERROR_DIR_NOT_EMPTY;
}

// A file written into the folder while it was gone over (by a process that was ending, or a
// library not let go of in time) leaves it standing: it is gone over again, for two seconds.
void OS_RemoveFolder(const std::string &folder) {
    DWORD start = GetTickCount();
    while (!folder.empty() && !OS_RemoveOnce(folder) && GetTickCount() - start < 2000)
        Sleep(100);
}

bool OS_RemoveFile(const std::string &path) { return DeleteFileA(path.c_str()) != 0; }

static double OS_FileTimeSeconds(const FILETIME &t) {
    return (double)(((uint64_t)t.dwHighDateTime << 32) | t.dwLowDateTime) / 1e7;
}

bool OS_FileTime(const std::string &path, double *seconds, int64_t *size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    *seconds = OS_FileTimeSeconds(data.ftLastWriteTime);
    *size = (int64_t)(((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow);
    return true;
}

double OS_WallSeconds(void) {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return OS_FileTimeSeconds(now);
}

double OS_Seconds(void) {
    LARGE_INTEGER count, rate;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&rate);
    return (double)count.QuadPart / (double)rate.QuadPart;
}

std::string OS_FullPath(const std::string &path) {
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, NULL);
    if (n == 0 || n >= MAX_PATH || GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES)
        return "";
    return OS_Forward(full);
}
