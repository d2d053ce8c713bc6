// Track files: a track's file name under the base, and its keys as the file's bytes, read and
// written (little-endian: a count, then each key's row, value and interpolation).
#include "sync/tracks.h"

#include <string.h>

// A folder of a track's name made only of dots ("." or ".."), which would lead out of the base's.
static bool SYNC_DotsOnly(const unsigned char *c, const unsigned char *start) {
    if (c != start && c[-1] != '/')
        return false; // not the first character of a folder
    const unsigned char *end = c;
    while (*end == '.')
        end++;
    return *end == '/' && end - c <= 2;
}

std::string SYNC_FileName(const char *base, const char *name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string file = std::string(base) + "_";
    const unsigned char *start = (const unsigned char *)name;
    bool dots = false; // writing out a folder of dots
    for (const unsigned char *c = start; *c; c++) {
        dots = (dots && *c == '.') || (*c == '.' && SYNC_DotsOnly(c, start));
        bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                     (*c >= '0' && *c <= '9') || (*c == '.' && !dots) || *c == '_' || *c == '/';
        if (plain)
            file += (char)*c;
        else
            file += std::string("-") + hex[*c >> 4] + hex[*c & 15];
    }
    return file + ".track";
}

static uint32_t SYNC_Word(const uint8_t *at) {
    return (uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24;
}

uint32_t SYNC_FileKeys(const uint8_t *bytes, size_t size, std::vector<SyncKey> *keys) {
    keys->clear();
    uint32_t count = size >= 4 ? SYNC_Word(bytes) : 0;
    for (uint32_t i = 0; i < count && 4 + ((size_t)i + 1) * 9 <= size; i++) {
        const uint8_t *k = bytes + 4 + (size_t)i * 9;
        uint32_t bits = SYNC_Word(k + 4);
        SyncKey key = {(int32_t)SYNC_Word(k), 0, (uint8_t)(k[8] <= 3 ? k[8] : 0)};
        memcpy(&key.value, &bits, 4);
        keys->push_back(key);
    }
    return count;
}

std::string SYNC_FileBytes(int32_t track) { return SYNC_KeysBytes(SYNC_Keys(track)); }

std::string SYNC_KeysBytes(const std::vector<SyncKey> &keys) {
    std::string bytes;
    auto put = [&bytes](uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back((char)(v >> shift & 255));
    };
    put((uint32_t)keys.size());
    for (const SyncKey &k : keys) {
        uint32_t bits;
        memcpy(&bits, &k.value, 4);
        put((uint32_t)k.row);
        put(bits);
        bytes.push_back((char)k.type);
    }
    return bytes;
}
