// The conversation with a sync editor, bytes in and bytes out, big-endian on the wire.
#include "sync/tracks.h"
#include "sync/wire.h"

std::string SyncOutgoing;
int32_t SyncTalking;
void (*SyncPauseHook)(int32_t paused);
void (*SyncRowHook)(int32_t row);
void (*SyncSaveHook)(void);

static std::string Heard;    // the bytes of a command not yet whole
static int64_t RowTold = -1; // the last row told to the editor

void SYNC_ResetTalk(void) {
    SyncOutgoing.clear();
    SyncTalking = 0;
    SyncPauseHook = NULL;
    SyncRowHook = NULL;
    SyncSaveHook = NULL;
    Heard.clear();
    RowTold = -1;
}

void SYNC_Asked(int32_t track) {
    if (!SyncTalking)
        return;
    SYNC_PutTrack(&SyncOutgoing, SyncTracks[track].name);
}

void SYNC_Connected(void) {
    SyncTalking = 1;
    Heard.clear();
    RowTold = -1;
    SyncOutgoing.clear();
    SYNC_ClearKeys();
    for (size_t i = 0; i < SyncTracks.size(); i++)
        SYNC_Asked((int32_t)i);
}

// Carries out the editor's command at Heard[at], whole and known.
static void SYNC_Do(size_t at) {
    uint8_t command = (uint8_t)Heard[at];
    if (command == SYNC_SET_KEY) {
        SyncKey k = SYNC_GetKey(Heard, at);
        SYNC_SetKey((int32_t)SYNC_Get32(Heard, at + 1), k.row, k.value, k.type);
    } else if (command == SYNC_DELETE_KEY) {
        SYNC_DeleteKey((int32_t)SYNC_Get32(Heard, at + 1), (int32_t)SYNC_Get32(Heard, at + 5));
    } else if (command == SYNC_SET_ROW && SyncRowHook) {
        SyncRowHook((int32_t)SYNC_Get32(Heard, at + 1));
    } else if (command == SYNC_PAUSE && SyncPauseHook) {
        SyncPauseHook(Heard[at + 1] != 0);
    } else if (command == SYNC_SAVE_TRACKS && SyncSaveHook) {
        SyncSaveHook();
    }
}

// The heard bytes are cut once at the end, not after each command: a flood stays linear.
int32_t SYNC_Hear(const uint8_t *bytes, int32_t count) {
    Heard.append((const char *)bytes, (size_t)count);
    size_t at = 0;
    int32_t length = 1;
    while (at < Heard.size() && (length = SYNC_CommandLength(Heard, at, 1)) > 0) {
        SYNC_Do(at);
        at += (size_t)length;
    }
    Heard.erase(0, at);
    return length >= 0;
}

void SYNC_TellRow(int32_t playing) {
    int64_t row = (int64_t)SYNC_Row();
    if (!SyncTalking || !playing || row == RowTold || row < 0)
        return;
    RowTold = row;
    SYNC_PutRow(&SyncOutgoing, (int32_t)row);
}
