// Files built into the program: what an effect reads instead of paths, the same in every way of
// running it and on every platform. And the files the tools write, whole or not at all.
#pragma once

#include "data/table.h"
#include "fxframe.h"

#include <stdint.h>

#include <string>

// What is said of a name no file was built into the program under.
#define DATA_MISSING                                                                               \
    "no data of that name is built into the program (the DATA of its add_effect line)"

// The table in use now, for a host that swaps tables; count in *count.
const DataFile *DATA_Files(int32_t *count);

// The title the program's add_effect or add_demo line gave, or null where it gave none.
const char *DATA_Title(void);

// Writes bytes whole beside path and renames them over it, so that a failure (a full disk, a name
// too long) leaves the file there as it was; with keepOld, that file becomes path~ first. A device
// or a folder at path is not replaced. Returns 1, or 0 with "path: cause" in *why.
int32_t DATA_WriteBeside(const std::string &path, const std::string &bytes, int32_t keepOld,
                         std::string *why);

// Numbers in the text the program is given (its options, the environment, the files the build
// and the editor write): the whole text one plain decimal number within low to high, or false.
// Plain: an optional '-', digits, and for a real a fraction and an exponent; no space, no '+',
// no "inf" or "nan", no hexadecimal.
bool DATA_Integer(const char *text, int64_t low, int64_t high, int64_t *out);
bool DATA_Real(const char *text, double low, double high, double *out);
