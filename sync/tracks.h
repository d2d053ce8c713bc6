// What the sync files share: the tracks and their keys, kept in row order.
#pragma once

#include "sync/sync.h"

#include <string>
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
    bool noFile; // the program carries no file of it
    bool said;   // that it reads 0 for want of a file or a key has been said
};

extern std::vector<SyncTrack> SyncTracks;

// The track's keys in row order, one a row (of keys given for one row, the last): sorted here,
// once, after any that came out of order, rather than each put in its place as it came.
const std::vector<SyncKey> &SYNC_Keys(int32_t track);

// From a key to the next at row (between their rows): step, linear, smooth (t^2 (3 - 2t)) or
// ramp (t^2) by the first key's type.
float SYNC_Between(const SyncKey &a, const SyncKey &b, double row);

// The value of keys (in row order, one a row) at row, as SYNC_Get gives it: the edge key's value
// before the first and after the last, 0 without keys. The editor draws its curves with it.
float SYNC_ValueAt(const std::vector<SyncKey> &keys, double row);

// Writes keys as the file of track name by base, under root (root + "/" + SYNC_FileName; the
// name alone for a root of ""), the
// folders made, beside its place and renamed over it; a file that held more keys is kept as
// NAME.track~ (said). Returns 1, or 0 with the failure and its cause added to *said.
int32_t SYNC_SaveTrackFile(const std::string &root, const std::string &base,
                           const std::string &name, const std::vector<SyncKey> &keys,
                           std::string *said);

// A track file's bytes for keys (in row order): the count, then each key's row, value and type.
std::string SYNC_KeysBytes(const std::vector<SyncKey> &keys);

// The keys of a track file's bytes in the file's order: a 32-bit count, then each key's row, value
// (a float) and type (a byte, outside 0..3 taken as step), little-endian. A file cut short gives
// the keys it holds. Returns the count the file says (0 for fewer than 4 bytes).
uint32_t SYNC_FileKeys(const uint8_t *bytes, size_t size, std::vector<SyncKey> *keys);

// Keys put in row order, one a row: sorted once, keeping the order of those given for one row,
// and of those the last.
void SYNC_Tidy(std::vector<SyncKey> *keys);

// The base given to SYNC_SetBase.
const std::string &SYNC_Base(void);

// Asks a connected editor for a track just made.
void SYNC_Asked(int32_t track);

// 1 (said once) when a demo's part makes the call, which leaves the demo's setting as it is.
int32_t SYNC_GuestCall(const char *call);
