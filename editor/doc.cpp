// The document: the tracks, each with its keys in row order, and the bookmarks.
#include "editor/editor.h"

#include <algorithm>

// Each track's keys stay sorted by row, with at most one key per row. ED_Put keeps this, and the
// binary searches below depend on it.
std::vector<ED_Track> EdTracks;
int32_t EdRows = 10000;
std::vector<int32_t> EdBookmarks;
// Set to 1 by any change made through ED_Put; cleared by ED_NewDocument.
int32_t EdChanged;
std::string EdDocument = "sync.rocket";

void ED_NewDocument(int32_t rows) {
    EdTracks.clear();
    EdBookmarks.clear();
    EdRows = rows;
    EdChanged = 0;
    ED_ForgetHistory();
}

int32_t ED_FindTrack(const std::string &name) {
    for (size_t i = 0; i < EdTracks.size(); i++)
        if (EdTracks[i].name == name)
            return (int32_t)i;
    return -1;
}

// Track names are unique: a name already present returns its existing index.
int32_t ED_AddTrack(const std::string &name) {
    int32_t found = ED_FindTrack(name);
    if (found >= 0)
        return found;
    EdTracks.push_back(ED_Track{name, {}});
    return (int32_t)EdTracks.size() - 1;
}

// A binary search for the first key whose row is not below row; it needs the keys sorted.
static std::vector<SyncKey>::iterator ED_Lower(std::vector<SyncKey> &keys, int32_t row) {
    return std::lower_bound(keys.begin(), keys.end(), row,
                            [](const SyncKey &k, int32_t r) { return k.row < r; });
}

const SyncKey *ED_KeyAt(int32_t track, int32_t row) {
    if (track < 0 || track >= (int32_t)EdTracks.size())
        return nullptr;
    std::vector<SyncKey> &keys = EdTracks[track].keys;
    auto at = ED_Lower(keys, row);
    return at != keys.end() && at->row == row ? &*at : nullptr;
}

// Gives the index of the last key at or before row, or -1 if there is none or the track is
// invalid. With keys at rows 0, 4 and 9 and row 5, upper_bound stops at index 2, so the result is
// 1.
int32_t ED_KeyAbove(int32_t track, int32_t row) {
    if (track < 0 || track >= (int32_t)EdTracks.size())
        return -1;
    std::vector<SyncKey> &keys = EdTracks[track].keys;
    auto after = std::upper_bound(keys.begin(), keys.end(), row,
                                  [](int32_t r, const SyncKey &k) { return r < k.row; });
    return (int32_t)(after - keys.begin()) - 1;
}

// A null key erases the key on that row. Otherwise the key replaces the one on that row or is
// inserted at its sorted place. The row comes from the argument, not from key->row. Only a real
// change sets EdChanged and calls ED_TellKey.
void ED_Put(int32_t track, int32_t row, const SyncKey *key) {
    if (track < 0 || track >= (int32_t)EdTracks.size())
        return;
    std::vector<SyncKey> &keys = EdTracks[track].keys;
    auto at = ED_Lower(keys, row);
    bool there = at != keys.end() && at->row == row;
    if (key && there && at->value == key->value && at->type == key->type)
        return; // as it was: nothing to tell (a key held still while dragged)
    if (key && there)
        *at = SyncKey{row, key->value, key->type};
    else if (key)
        keys.insert(at, SyncKey{row, key->value, key->type});
    else if (there)
        keys.erase(at);
    else
        return;
    EdChanged = 1;
    ED_TellKey(track, row);
}

// Returns 0 for a missing track; otherwise the track's value at a row that may be fractional.
float ED_Value(int32_t track, double row) {
    if (track < 0 || track >= (int32_t)EdTracks.size())
        return 0;
    return SYNC_ValueAt(EdTracks[track].keys, row);
}
