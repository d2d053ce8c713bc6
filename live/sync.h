// The clock under the keyboard, and the sync editor: its conversation, the tracks it saves, and
// starting it beside the host.
#pragma once

#include "live/describe.h"

#include <stdint.h>

#include <string>
#include <vector>

// Starts the sync editor beside the host on document (folder/NAME.rocket where empty; made from
// the track files of the running effect's base where there is none yet): the host finds it as it
// finds any editor. Said on failure. The running effect's tempo, where it set one, gives the
// editor's beat lines and its rows' times. Called once an effect of the user's has started.
void LIV_StartEditor(const std::string &folder, const std::string &name, std::string document);

// The clock: keys that pause, step and rewind it; the effect's time for the loop's time.
void LIV_ClockKey(int32_t key);
double LIV_EffectTime(double loopSeconds);

// The clock held (1) or running (0), and moved to a time: what P and the arrows do, for the sync
// editor too. With music, the music is paused and moved with it.
void LIV_Hold(bool paused);
bool LIV_Held(void);
void LIV_GoTo(double seconds);

// Reads FX_SYNC_PORT (1 to 65535; 1338 unless set) and, where the host is to look for an editor
// (look: --editor or --join), resolves FX_SYNC_HOST (127.0.0.1 unless set), once, at start.
// False, with the reason, for a port that is not one; a host that cannot be resolved is said on
// the terminal, and no editor is looked for.
bool LIV_SyncSettings(bool look, std::string *why);

// The clock was stepped or moved by a key: the editor is told the row even while paused.
void LIV_SyncSeeked(void);

// Writes every track's file at root + "/" + its name by the base (sync/sync.h), the folders made,
// each file written beside its place and renamed over it; a track with fewer keys than its file
// had keeps the old file as NAME.track~. Every track is tried. Returns how many could not be
// written; *said names each failure with its cause, and each file kept.
int32_t LIV_SaveTracks(const std::string &root, std::string *said);

// The folder an effect's track files are saved under, as the build reads them: the folder of its
// add_effect line's CMakeLists.txt where the build describes it; else the project's for a source
// inside it, the source's own for one outside.
std::string LIV_TrackRoot(const std::string &source);

// A sync editor: connects when one listens (on FX_SYNC_HOST:FX_SYNC_PORT, 127.0.0.1:1338 unless
// set), tried again each second without stalling a frame; follows its pause, row and save, and
// tells it the row. Called between passes of the loop; saves go under root (LIV_SaveTracks).
// Where an effect is described, a save whose files its DATA does not carry says so, once.
void LIV_SyncPoll(const std::string &folder, const LIV_EffectFile *described = NULL);

