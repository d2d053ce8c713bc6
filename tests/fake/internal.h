// What the fake's own files share; tests use fake.h.
#pragma once

#include "tests/fake/fake.h"

namespace fake {
void Record(const char *name, std::vector<uint64_t> args = {}, std::vector<std::string> texts = {});
HRESULT Next(std::deque<HRESULT> &results);
DWORD NextReading(std::deque<DWORD> &readings, DWORD now);
inline uint64_t H(const void *handle) { return (uint64_t)(uintptr_t)handle; }
} // namespace fake
