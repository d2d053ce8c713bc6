// The tracks, their keys and their values at a row, loaded from the program's data.
#include "sync/tracks.h"

#include "data/data.h"

#include <math.h>
#include <stdio.h>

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
