// Sync tracks: named values with keys on rows of the music, read by an effect at the time of the
// frame it draws; played back from track files built into the program, or edited live from a
// sync editor (GNU Rocket's protocol) through the live host.
#pragma once

#include <stdint.h>

#include <string>

// For effects, in VIS_Init: the music's tempo (rows = seconds x beats a minute / 60 x rows a
// beat; 120 and 8 until set) and the start of the track files' names, with any folder, as on the
// add_effect line's DATA ("effect/demo/sync"; "sync" until set).
void SYNC_SetTempo(float beatsPerMinute, int32_t rowsPerBeat);
void SYNC_SetBase(const char *base);

// The track of that name, made by the first call (its keys read from the track file built into
// the program, BASE_NAME.track; none where there is no such file). Returns its number.
int32_t SYNC_Track(const char *name);

// The track's value at the time of the frame being drawn: between two keys by the first one's
// interpolation (0 step, 1 linear, 2 smooth, 3 ramp), the edge key's value before the first and
// after the last, 0 for a track without keys or a number that is no track.
float SYNC_Get(int32_t track);

// The framework's side.

// The time of the frame about to be drawn (the seconds VIS_Frame gets).
void SYNC_SetTime(float seconds);

// The row of that time, with its fraction.
double SYNC_Row(void);

// The time of a row, in seconds.
double SYNC_RowTime(int32_t row);

// Keys as an editor sets and deletes them; a type outside 0..3 counts as step.
void SYNC_SetKey(int32_t track, int32_t row, float value, int32_t type);
void SYNC_DeleteKey(int32_t track, int32_t row);

// Forgets every key of every track (a new connection to an editor sends them all again).
void SYNC_ClearKeys(void);

// The track file's name for a track name: base + "_" + the name with every character outside
// A-Z a-z 0-9 . _ / written as '-' and two upper-case hex digits, + ".track".
std::string SYNC_FileName(const char *base, const char *name);

// The file's bytes for a track: the key count, then row, value and type per key, little-endian.
std::string SYNC_FileBytes(int32_t track);

// Writes every track's file into folder (the base's own folder part left out). 1, or 0 with the
// reason in *why.
int32_t SYNC_Save(const char *folder, std::string *why);

// The editor's side of the conversation, after the greeting. SYNC_Hear takes the bytes as they
// come, in any pieces, and carries out each whole command: keys set and deleted here, pausing,
// going to a row and saving through the hooks below. Returns 0 at an unknown command: the
// connection must end.
int32_t SYNC_Hear(const uint8_t *bytes, int32_t count);

// A new conversation: what was heard of the last is dropped, the keys are cleared, and every
// track is asked for, in order. What is to be sent piles up in SyncOutgoing.
void SYNC_Connected(void);

// While playing, tells the editor the row each time the whole row changes.
void SYNC_TellRow(int32_t playing);

extern std::string SyncOutgoing;              // bytes for the editor, taken by the host
extern int32_t SyncTalking;                   // 1 while an editor is connected
extern void (*SyncPauseHook)(int32_t paused); // the editor's pause (1) and play (0)
extern void (*SyncRowHook)(int32_t row);      // the editor's "go to row"
extern void (*SyncSaveHook)(void);            // the editor's "save the tracks"
