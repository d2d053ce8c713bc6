// The tracks, their keys and their values at a row; track files read from the program's data.
#include "sync/tracks.h"

#include "data/data.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

std::vector<SyncTrack> SyncTracks;
static std::string Base = "sync";

void SYNC_Reset(void) {
    SyncTracks.clear();
    Base = "sync";
    SYNC_ResetTalk();
    SYNC_ResetClock();
}
void SYNC_SetBase(const char *base) {
    if (!SYNC_GuestCall("SYNC_SetBase"))
        Base = base ? base : "sync";
}

int32_t SYNC_KeyCount(int32_t track) {
    return track >= 0 && track < (int32_t)SyncTracks.size() ? (int32_t)SYNC_Keys(track).size()
                                                            : 0;
}

const std::string &SYNC_Base(void) { return Base; }

const char *SYNC_TrackName(int32_t track) {
    return track >= 0 && track < (int32_t)SyncTracks.size() ? SyncTracks[track].name.c_str()
                                                            : NULL;
}

const char *SYNC_BaseName(void) { return Base.c_str(); }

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

// Keys from a track file. A file cut short gives what it holds, and is named on standard error.
static void SYNC_Load(SyncTrack *track) {
    int32_t size = 0;
    std::string file = SYNC_FileName(Base.c_str(), track->name.c_str());
    const uint8_t *bytes = DATA_Get(file.c_str(), &size);
    track->noFile = !bytes;
    if (!bytes)
        return;
    std::vector<SyncKey> keys;
    uint32_t count = SYNC_FileKeys(bytes, (size_t)size, &keys);
    if (size < 4 || (uint64_t)count * 9 + 4 > (uint64_t)size)
        fprintf(stderr, "sync: the track file %s says %lu keys but holds %ld: it was cut short\n",
                file.c_str(), (unsigned long)(size < 4 ? 1 : count), (long)keys.size());
    for (const SyncKey &k : keys)
        SYNC_SetKey((int32_t)(track - SyncTracks.data()), k.row, k.value, k.type);
}

int32_t SYNC_Track(const char *name) {
    std::string wanted = name ? name : "";
    for (size_t i = 0; i < SyncTracks.size(); i++)
        if (SyncTracks[i].name == wanted)
            return (int32_t)i;
    SyncTracks.push_back(SyncTrack{wanted, {}, false, false, false});
    SYNC_Load(&SyncTracks.back());
    SYNC_Asked((int32_t)SyncTracks.size() - 1);
    return (int32_t)SyncTracks.size() - 1;
}

// A key goes at the end; one out of order leaves the track untidy until it is next read, so that
// a file or an editor's stream of keys in any order costs one sort, not a move of every key.
void SYNC_SetKey(int32_t track, int32_t row, float value, int32_t type) {
    if (track < 0 || track >= (int32_t)SyncTracks.size())
        return;
    SyncTrack &t = SyncTracks[track];
    SyncKey key = {row, value, (uint8_t)(type >= 0 && type <= 3 ? type : 0)};
    if (!t.untidy && !t.keys.empty() && t.keys.back().row == row)
        t.keys.back() = key;
    else {
        t.untidy = t.untidy || (!t.keys.empty() && t.keys.back().row > row);
        t.keys.push_back(key);
    }
}

void SYNC_Tidy(std::vector<SyncKey> *keys) {
    std::stable_sort(keys->begin(), keys->end(),
                     [](const SyncKey &a, const SyncKey &b) { return a.row < b.row; });
    size_t kept = 0; // of keys for one row, the last given
    for (size_t i = 0; i < keys->size(); i++) {
        if (kept > 0 && (*keys)[kept - 1].row == (*keys)[i].row)
            kept--;
        (*keys)[kept++] = (*keys)[i];
    }
    keys->resize(kept);
}

const std::vector<SyncKey> &SYNC_Keys(int32_t track) {
    SyncTrack &t = SyncTracks[track];
    if (t.untidy) {
        SYNC_Tidy(&t.keys);
        t.untidy = false;
    }
    return t.keys;
}

void SYNC_DeleteKey(int32_t track, int32_t row) {
    if (track < 0 || track >= (int32_t)SyncTracks.size())
        return;
    SYNC_Keys(track);
    std::vector<SyncKey> &keys = SyncTracks[track].keys;
    auto at = std::lower_bound(keys.begin(), keys.end(), row,
                               [](const SyncKey &k, int32_t r) { return k.row < r; });
    if (at != keys.end() && at->row == row)
        keys.erase(at);
}

void SYNC_ClearKeys(void) {
    for (SyncTrack &t : SyncTracks) {
        t.keys.clear();
        t.untidy = false;
    }
}

float SYNC_Between(const SyncKey &a, const SyncKey &b, double row) {
    double t = (row - a.row) / ((double)b.row - a.row); // rows may lie 2^32 apart
    switch (a.type) {
    case 0: return a.value;
    case 2: t = t * t * (3 - 2 * t); break;
    case 3: t = t * t; break;
    }
    return (float)(a.value + ((double)b.value - a.value) * t); // keys at the floats' extremes
}

void SYNC_Optional(int32_t track) {
    if (track >= 0 && track < (int32_t)SyncTracks.size())
        SyncTracks[track].said = true;
}

// A track with neither a file nor a key reads 0: said once, since a name mistyped in the code or
// a file left out of the data reads so too.
float SYNC_Get(int32_t track) {
    if (track < 0 || track >= (int32_t)SyncTracks.size())
        return 0;
    SyncTrack &t = SyncTracks[track];
    if (t.keys.empty() && t.noFile && !t.said) {
        t.said = true;
        fprintf(stderr, "sync: the track \"%s\" has no file (%s among the program's files) and no "
                        "keys: it reads 0\n",
                t.name.c_str(), SYNC_FileName(Base.c_str(), t.name.c_str()).c_str());
    }
    return t.keys.empty() ? 0 : SYNC_ValueAt(SYNC_Keys(track), SYNC_Row());
}

float SYNC_ValueAt(const std::vector<SyncKey> &keys, double row) {
    if (keys.empty())
        return 0;
    if (row <= keys.front().row)
        return keys.front().value;
    if (row >= keys.back().row)
        return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), row,
                                 [](double r, const SyncKey &k) { return r < k.row; });
    return SYNC_Between(*(next - 1), *next, row);
}
