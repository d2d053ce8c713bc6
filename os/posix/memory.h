// Libraries compiled in memory (memory.cpp), told apart from the loader's by the calls that take
// any library.
#pragma once

bool OS_IsCompiled(void *library);
void *OS_CompiledSymbol(void *library, const char *name);
void OS_FreeCompiled(void *library);
