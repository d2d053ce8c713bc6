// What the sync files share: the tracks and their keys, kept in row order.
#pragma once

#include "sync/sync.h"

#include <vector>

struct SyncKey {
    int32_t row;
    float value;
    uint8_t type;
};

struct SyncTrack {
    std::string name;
    std::vector<SyncKey> keys; // in row order, one a row, unless untidy
    bool untidy; // keys were added out of order since the last look: sorted once when read
};

extern std::vector<SyncTrack> SyncTracks;

// The track's keys in row order, one a row (of keys given for one row, the last): sorted here,
// once, after any that came out of order, rather than each put in its place as it came.
const std::vector<SyncKey> &SYNC_Keys(int32_t track);

// The base given to SYNC_SetBase.
const std::string &SYNC_Base(void);

// Asks a connected editor for a track just made.
void SYNC_Asked(int32_t track);

// 1 (said once) when a demo's part makes the call, which leaves the demo's setting as it is.
int32_t SYNC_GuestCall(const char *call);
