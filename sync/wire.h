// The sync protocol on the wire, as a demo and an editor speak it: the greetings, the commands
// each way, and numbers as four bytes, most significant first. The live host, the built-in player
// and the editor write and read every command through these, so that each side keeps to the other.
#pragma once

#include "sync/tracks.h"

#include <stdint.h>

#include <string>

// The demo greets first; the editor answers. Neither ends in a zero byte on the wire.
#define SYNC_HELLO_DEMO "hello, synctracker!"
#define SYNC_HELLO_DEMO_BYTES 19
#define SYNC_HELLO_EDITOR "hello, demo!"
#define SYNC_HELLO_EDITOR_BYTES 12

// The commands, each its first byte. The editor sends keys, rows, pause and "save"; the demo asks
// for tracks by name and tells rows.
enum {
    SYNC_SET_KEY = 0,    // track, row, value's bits, type: 13 bytes after the command
    SYNC_DELETE_KEY = 1, // track, row
    SYNC_GET_TRACK = 2,  // the name's length, then the name
    SYNC_SET_ROW = 3,    // row
    SYNC_PAUSE = 4,      // one byte: 1 paused, 0 playing
    SYNC_SAVE_TRACKS = 5
};

// The longest track name the editor takes from a demo.
#define SYNC_NAME_LIMIT 1024

void SYNC_Put32(std::string *out, uint32_t v);
uint32_t SYNC_Get32(const std::string &from, size_t at);

void SYNC_PutKey(std::string *out, int32_t track, const SyncKey &k);
void SYNC_PutDelete(std::string *out, int32_t track, int32_t row);
void SYNC_PutTrack(std::string *out, const std::string &name);
void SYNC_PutRow(std::string *out, int32_t row);
void SYNC_PutPause(std::string *out, int32_t paused);
void SYNC_PutSave(std::string *out);

// A key command's key, read from the command at bytes[at].
SyncKey SYNC_GetKey(const std::string &bytes, size_t at);

// The length of the command at bytes[at], as its sender may send it (fromEditor: the editor's
// commands, else the demo's): 0 while not yet whole, -1 for one that side never sends.
int32_t SYNC_CommandLength(const std::string &bytes, size_t at, int32_t fromEditor);
