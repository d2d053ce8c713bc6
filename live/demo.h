// A demo: its run the host's own, each part a library of its own.
#pragma once

#include "live/effect.h"

#include <stdint.h>

#include <string>
#include <vector>

// Reads the demo's description (NAME.demo, made by the build beside its tables), builds its
// table and every part, and makes the demo the effect in use. False, with the reason, on failure.
bool LIV_DemoStart(const std::string &description, std::string *why);

// The sources of its parts, in order, with their stamps as built.
const std::vector<std::string> &LIV_DemoSources(void);
const std::vector<std::string> &LIV_DemoStamps(void);

// The name of part i, as its add_demo line gives it; "" for none.
std::string LIV_DemoPartName(int32_t i);

// The folder a demo's track files are saved under: its add_demo line's CMakeLists.txt's.
std::string LIV_DemoTrackFolder(void);

// Swaps the library built for part i in, the other parts going on as they were: the old part
// ends, the new one starts; one that cannot start gives way to the old one again (false).
bool LIV_DemoSwap(int32_t i, const LIV_Effect &next);
