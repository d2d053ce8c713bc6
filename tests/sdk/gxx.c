/* A Windows user's g++ for the tests under Wine: Debian's MinGW-w64 g++, a Linux program, run
   through gxx.sh beside this program. Wine starts a Linux program from CreateProcess but hands
   back no process to wait on, so the script leaves its exit code in a file, waited for here.
   Nor does the Linux program end with this one, as a Windows compiler ends with the job it was
   started in: this one holds a file open that the system removes as it ends, however it ends,
   and the script stops g++ once that file is gone. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

/* The command line after the program's own name. */
static const char *arguments(void) {
    const char *line = GetCommandLineA();
    if (*line == '"') {
        line = strchr(line + 1, '"');
        line = line ? line + 1 : "";
    } else {
        while (*line && *line != ' ' && *line != '\t')
            line++;
    }
    return line;
}

int main(void) {
    char script[MAX_PATH], done[MAX_PATH], folder[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, script, MAX_PATH - 4);
    if (n < 4)
        return 1;
    strcpy(script + n - 4, ".sh");
    GetTempPathA(MAX_PATH, folder);
    if (!GetTempFileNameA(folder, "gxx", 0, done))
        return 1;
    DeleteFileA(done);
    char alive[MAX_PATH + 8];
    snprintf(alive, sizeof alive, "%s.alive", done);
    HANDLE held = CreateFileA(alive, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, NULL,
                              CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (held == INVALID_HANDLE_VALUE)
        return 1;
    static char command[32768];
    snprintf(command, sizeof command, "\"%s\" \"%s\"%s", script, done, arguments());
    STARTUPINFOA start = {0};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION made = {0};
    if (!CreateProcessA(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &start, &made)) {
        fprintf(stderr, "gxx: %s could not be started (%lu)\n", script, GetLastError());
        return 1;
    }
    int code = -1;
    while (code < 0) {
        Sleep(10);
        FILE *f = fopen(done, "r");
        if (f && fscanf(f, "%d", &code) != 1)
            code = -1;
        if (f)
            fclose(f);
    }
    DeleteFileA(done);
    return code;
}
