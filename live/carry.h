// The files an effect carries (its DATA, or --data): listed as they are now and read into tables
// of the host's own.
#pragma once

#include "data/data.h"

#include <stdint.h>

#include <string>
#include <vector>


// Every file the items (files, or folders for every file under them, in order) name.
std::vector<std::string> LIV_CarriedFiles(const std::vector<std::string> &items);

// The files the toolset carries (--data) as they are now: a file put in a folder carried since the
// start is among them.
std::vector<std::string> LIV_CarriedNow(void);

// Files read now into a table of the host's own, each named by its path relative to base. False,
// with the reason, when one cannot be read.
bool LIV_ReadTable(const std::vector<std::string> &paths, const std::string &base,
                   const DataFile **files, int32_t *count, std::string *why);

// The files the toolset carries, read now into a table named from the toolset's carriedBase.
bool LIV_ReadCarried(const DataFile **files, int32_t *count, std::string *why);

// An effect whose build described it (its add_effect line) and whose DATA holds other files now
// than those its table was built with (a file added to a folder since the build ran), or whose
// library was made without its table (TinyCC's program): its files read from disk instead, a
// change said once. False where its table is up to date.
bool LIV_FreshData(const std::string &source, const DataFile **files, int32_t *count);

// The files an effect's DATA items name now.
std::vector<std::string> LIV_DataNow(const struct LIV_EffectFile &e);
