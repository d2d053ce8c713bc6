// Sync tracks: named values with keys on rows of the music, read by an effect at the time of the
// frame it draws; played back from track files built into the program, or edited live from a
// sync editor (GNU Rocket's protocol) through the live host.
#pragma once

#include "fxframe.h"

#include <stdint.h>

#include <string>

// The effect's side (SYNC_Track, SYNC_Get...) is in fxframe.h; here, the framework's.

// The area as at the program's start: no track, the base "sync", no editor, 120 beats a minute
// of 8 rows. A test starts from here; SYNC_ResetClock and SYNC_ResetTalk do their parts alone.
void SYNC_Reset(void);
void SYNC_ResetClock(void);
void SYNC_ResetTalk(void);

// How many keys the track has now; 0 for a number that is no track.
int32_t SYNC_KeyCount(int32_t track);

// In a demo, the name of the part whose hook runs now (null between hooks): while one runs, its
// SYNC_SetTempo and SYNC_SetBase leave the demo's as they are, said once on standard error.
void SYNC_SetGuest(const char *part);

// The time of the frame about to be drawn (the seconds VIS_Frame gets), in double precision so
// that the row keeps its fraction (float seconds lose a sixteenth of a row by row 1,000,000); a
// time within a millionth of a row of a whole row is that row, as an editor's row given as
// seconds comes back.
void SYNC_SetTime(double seconds);

// The row of that time, with its fraction.
double SYNC_Row(void);

// The time of a row, in seconds.
double SYNC_RowTime(int32_t row);

// The tempo the effect (or demo) set with SYNC_SetTempo since the clock was reset; 0 for each
// where it set none.
void SYNC_Tempo(float *beatsPerMinute, int32_t *rowsPerBeat);

// Keys as an editor sets and deletes them; a type outside 0..3 counts as step.
void SYNC_SetKey(int32_t track, int32_t row, float value, int32_t type);
void SYNC_DeleteKey(int32_t track, int32_t row);

// A track that may well have neither a file nor a key (a demo's own: part, fade, flash, end, each
// with a meaning of its own at 0): never said to read 0 for lack of them.
void SYNC_Optional(int32_t track);

// Forgets every key of every track (a new connection to an editor sends them all again).
void SYNC_ClearKeys(void);

// The track file's name for a track name: base + "_" + the name with every character outside
// A-Z a-z 0-9 . _ / written as '-' and two upper-case hex digits, + ".track"; in a folder of the
// name ("a/b") that is "." or "..", the dots are written so too, so that the file lies inside the
// base's folder whatever the name.
std::string SYNC_FileName(const char *base, const char *name);

// The name of track number track, null for a number that is no track; the base set.
const char *SYNC_TrackName(int32_t track);
const char *SYNC_BaseName(void);

// The file's bytes for a track: the key count, then row, value and type per key, little-endian.
std::string SYNC_FileBytes(int32_t track);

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

// ---- The port a sync editor listens on (sync/port.cpp) -----------------------------------

#define SYNC_PORT_DEFAULT 1338

// A port as a command line or the environment gives it: a plain decimal number from 1 to 65535
// (no sign, no space, no leading zero); 0 for anything else.
int32_t SYNC_ParsePort(const char *text);

// FX_SYNC_PORT's port, SYNC_PORT_DEFAULT where it is not set, 0 where it is set to no port;
// *text is its value (null when not set).
int32_t SYNC_EnvironmentPort(const char **text);
