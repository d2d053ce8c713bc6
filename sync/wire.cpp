// The sync protocol's bytes, written and measured for both sides.
#include "sync/wire.h"

#include <string.h>

// Most significant byte first: 0x01020304 goes out as 01 02 03 04.
void SYNC_Put32(std::string *out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back((char)(v >> shift & 255));
}

// Reads from[at] through from[at + 3] in that order; the caller must already have checked that
// four bytes are there.
uint32_t SYNC_Get32(const std::string &from, size_t at) {
    const uint8_t *b = (const uint8_t *)from.data() + at;
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

void SYNC_PutKey(std::string *out, int32_t track, const SyncKey &k) {
    uint32_t bits;
    memcpy(&bits, &k.value, 4);
    out->push_back(SYNC_SET_KEY);
    SYNC_Put32(out, (uint32_t)track);
    SYNC_Put32(out, (uint32_t)k.row);
    SYNC_Put32(out, bits);
    out->push_back((char)k.type);
}

void SYNC_PutDelete(std::string *out, int32_t track, int32_t row) {
    out->push_back(SYNC_DELETE_KEY);
    SYNC_Put32(out, (uint32_t)track);
    SYNC_Put32(out, (uint32_t)row);
}

// Nothing here holds the name to SYNC_NAME_LIMIT; only the reading side checks it.
void SYNC_PutTrack(std::string *out, const std::string &name) {
    out->push_back(SYNC_GET_TRACK);
    SYNC_Put32(out, (uint32_t)name.size());
    *out += name;
}

void SYNC_PutRow(std::string *out, int32_t row) {
    out->push_back(SYNC_SET_ROW);
    SYNC_Put32(out, (uint32_t)row);
}

void SYNC_PutPause(std::string *out, int32_t paused) {
    out->push_back(SYNC_PAUSE);
    out->push_back(paused ? 1 : 0);
}

void SYNC_PutSave(std::string *out) { out->push_back(SYNC_SAVE_TRACKS); }

// Offsets follow SYNC_PutKey: row at +5, value's bits at +9, type at +13. The track at +1 is left
// for the caller to read.
SyncKey SYNC_GetKey(const std::string &bytes, size_t at) {
    SyncKey k;
    uint32_t bits = SYNC_Get32(bytes, at + 9);
    k.row = (int32_t)SYNC_Get32(bytes, at + 5);
    memcpy(&k.value, &bits, 4);
    k.type = (uint8_t)bytes[at + 13];
    return k;
}

// Each table maps a command byte to its whole length, or -1 where that side never sends it.
int32_t SYNC_CommandLength(const std::string &bytes, size_t at, int32_t fromEditor) {
    static const int32_t editors[6] = {14, 9, -1, 5, 2, 1}, demos[6] = {-1, -1, 0, 5, -1, -1};
    uint8_t command = (uint8_t)bytes[at];
    size_t left = bytes.size() - at;
    int32_t length = command > SYNC_SAVE_TRACKS ? -1 : (fromEditor ? editors : demos)[command];
    // A demo's track request is five bytes plus the name, so it answers 0 until those five arrive;
    // after that a 3-byte name gives 8.
    if (command == SYNC_GET_TRACK && !fromEditor) {
        if (left < 5)
            return 0;
        uint32_t name = SYNC_Get32(bytes, at + 1);
        length = name > SYNC_NAME_LIMIT ? -1 : (int32_t)(5 + name);
    }
    // A row command (5) with only 3 bytes left answers 0, to wait for more.
    return length > 0 && left < (size_t)length ? 0 : length;
}
