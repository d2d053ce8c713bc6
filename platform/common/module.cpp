// kernel32's modules where there is no Windows: no system library is loaded, so none is found.
#include "platform/api.h"

HMODULE WINAPI GetModuleHandleA(LPCSTR) { return NULL; }

FARPROC WINAPI GetProcAddress(HMODULE, LPCSTR) { return NULL; }
