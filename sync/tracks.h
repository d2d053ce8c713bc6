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
    std::vector<SyncKey> keys;
};

extern std::vector<SyncTrack> SyncTracks;

// The base given to SYNC_SetBase.
const std::string &SYNC_Base(void);

// Asks a connected editor for a track just made.
void SYNC_Asked(int32_t track);
