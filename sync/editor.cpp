// The conversation with a sync editor, bytes in and bytes out, big-endian on the wire; and the
// track files it asks to be saved.
#include "sync/tracks.h"

#include <stdio.h>
#include <string.h>

std::string SyncOutgoing;
int32_t SyncTalking;
void (*SyncPauseHook)(int32_t paused);
void (*SyncRowHook)(int32_t row);
void (*SyncSaveHook)(void);

static std::string Heard;    // the bytes of a command not yet whole
static int64_t RowTold = -1; // the last row told to the editor

// Writes v most significant byte first, so 0x01020304 becomes 01 02 03 04.
static void SYNC_Put32(std::string *out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back((char)(v >> shift & 255));
}

// Reads four bytes from at as big-endian; the caller must hold at + 4 <= from.size().
static uint32_t SYNC_Get32(const std::string &from, size_t at) {
    const uint8_t *b = (const uint8_t *)from.data() + at;
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

// Queues command 2 (the name's length as 32 bits, then the name) only while an editor is
// connected; track must be a valid index.
void SYNC_Asked(int32_t track) {
    if (!SyncTalking)
        return;
    const std::string &name = SyncTracks[track].name;
    SyncOutgoing.push_back(2);
    SYNC_Put32(&SyncOutgoing, (uint32_t)name.size());
    SyncOutgoing += name;
}

void SYNC_Connected(void) {
    SyncTalking = 1;
    Heard.clear();
    RowTold = -1;
    SyncOutgoing.clear();
    // The keys are cleared before any track is asked for, so the editor's answers fill them
    // afresh.
    SYNC_ClearKeys();
    for (size_t i = 0; i < SyncTracks.size(); i++)
        SYNC_Asked((int32_t)i);
}

// The length of the command at the front of what was heard: 0 for one not yet whole, -1 for one
// that is unknown.
static int32_t SYNC_Length(void) {
    // These are the whole sizes, command byte included. A set key is 1 + 4 (track) + 4 (row) + 4
    // (value) + 1 (type) = 14; a delete is 9. Command 2 is only ever sent, so hearing it ends the
    // talk.
    static const int32_t lengths[6] = {14, 9, 0, 5, 2, 1};
    uint8_t command = (uint8_t)Heard[0];
    if (command > 5 || command == 2)
        return -1;
    return (int32_t)Heard.size() >= lengths[command] ? lengths[command] : 0;
}

static void SYNC_Do(void) {
    uint8_t command = (uint8_t)Heard[0];
    if (command == 0) {
        // The value's bits are copied into a float with memcpy rather than a pointer cast.
        uint32_t bits = SYNC_Get32(Heard, 9);
        float value;
        memcpy(&value, &bits, 4);
        SYNC_SetKey((int32_t)SYNC_Get32(Heard, 1), (int32_t)SYNC_Get32(Heard, 5), value,
                    (uint8_t)Heard[13]);
    } else if (command == 1) {
        SYNC_DeleteKey((int32_t)SYNC_Get32(Heard, 1), (int32_t)SYNC_Get32(Heard, 5));
    } else if (command == 3 && SyncRowHook) {
        SyncRowHook((int32_t)SYNC_Get32(Heard, 1));
    } else if (command == 4 && SyncPauseHook) {
        SyncPauseHook(Heard[1] != 0);
    } else if (command == 5 && SyncSaveHook) {
        SyncSaveHook();
    }
}

// A command whose hook is unset is still consumed. A half-received command stays in Heard for the
// next call, and an unknown one returns 0 with its bytes left unread.
int32_t SYNC_Hear(const uint8_t *bytes, int32_t count) {
    Heard.append((const char *)bytes, (size_t)count);
    while (!Heard.empty()) {
        int32_t length = SYNC_Length();
        if (length < 0)
            return 0;
        if (length == 0)
            break;
        SYNC_Do();
        Heard.erase(0, (size_t)length);
    }
    return 1;
}

void SYNC_TellRow(int32_t playing) {
    // The row is truncated, so rows 12.3 and then 12.9 tell 12 only once; negative rows are never
    // told.
    int64_t row = (int64_t)SYNC_Row();
    if (!SyncTalking || !playing || row == RowTold || row < 0)
        return;
    RowTold = row;
    SyncOutgoing.push_back(3);
    SYNC_Put32(&SyncOutgoing, (uint32_t)row);
}

std::string SYNC_FileBytes(int32_t track) { return SYNC_KeysBytes(SYNC_Keys(track)); }

// The file's layout is little-endian, unlike the wire: a 4-byte count, then 9 bytes a key, so two
// keys make 22 bytes.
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
