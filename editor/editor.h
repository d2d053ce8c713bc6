// fxsync, the sync editor: a document of tracks and their keys, edited as a grid and as a curve
// beside a running demo, which it serves over the public sync protocol. Built on the framework
// like an effect (its own 32-bit frame, the keyboard and the mouse as effects read them), started
// by its own main through the host door.
#pragma once

#include "sync/tracks.h"

#include <stdint.h>

#include <string>
#include <vector>

// ---- The document (editor/doc.cpp) ---------------------------------------------------------

struct ED_Track {
    std::string name;          // "group:name" gathers tracks under a group
    std::vector<SyncKey> keys; // in row order, one a row
};

extern std::vector<ED_Track> EdTracks;
extern int32_t EdRows;                 // rows the document spans (the grid's length)
extern std::vector<int32_t> EdBookmarks; // rows, in order
extern int32_t EdChanged;              // edits since the document was opened or saved

// The track of that name, -1 for none; ED_AddTrack makes it (at the end) where there is none.
int32_t ED_FindTrack(const std::string &name);
int32_t ED_AddTrack(const std::string &name);

// The key on the row, null for none.
const SyncKey *ED_KeyAt(int32_t track, int32_t row);

// The index of the key on the row or the last above it, -1 for none.
int32_t ED_KeyAbove(int32_t track, int32_t row);

// Puts key on its row (null: takes the row's key away), told to the demo, not to the history.
// Every edit reaches the document through here.
void ED_Put(int32_t track, int32_t row, const SyncKey *key);

// The track's value at row, exactly as a demo's SYNC_Get computes it.
float ED_Value(int32_t track, double row);

// An empty document of rows rows (no tracks, no history, unchanged).
void ED_NewDocument(int32_t rows);

// ---- The history (editor/undo.cpp) ---------------------------------------------------------

// An edit of one key, kept in the step being built; ED_Commit closes the step (one undo), and a
// new step forgets what was undone.
void ED_Set(int32_t track, int32_t row, const SyncKey *key);
void ED_Commit(void);

// Undoes or redoes one step; 0 when there is none.
int32_t ED_Undo(void);
int32_t ED_Redo(void);
void ED_ForgetHistory(void);

// ---- Files (editor/xml.cpp, editor/files.cpp) ----------------------------------------------

// Reads the XML that public sync editors write (<sync rows>, <tracks>, <track name>, <key row
// value interpolation>) as the document. Returns 1, or 0 with "FILE:LINE: reason" in *why, the
// document untouched.
int32_t ED_ReadDocument(const std::string &path, std::string *why);
int32_t ED_ParseDocument(const std::string &text, const std::string &path, std::string *why);

// Whether a track's name can be written in a document and read back: some characters, all UTF-8,
// none a control character.
bool ED_Writable(const std::string &name);

// The document as that XML.
std::string ED_DocumentText(void);

// The track files a base names (BASE_NAME.track, BASE_a/b.track for "a/b"), as tracks of the
// document, made where missing. Returns how many files were read; faults go to *said.
int32_t ED_ReadTrackFiles(const std::string &base, std::string *said);

// Writes every track's file by base (as the demo reads them, relative to the working folder).
// Returns how many could not be written; *said names each failure, and each file kept.
int32_t ED_WriteTrackFiles(const std::string &base, std::string *said);

// One track's keys from its file under base, where there is one. Returns 1 when read.
int32_t ED_ReadTrackFile(const std::string &base, int32_t track);

// ---- Editing (editor/edit.cpp, editor/block.cpp) -------------------------------------------

// A column of the grid: a track, or a folded group standing for its tracks.
struct ED_Column {
    int32_t track; // -1 for a folded group
    std::string group;
};

extern int32_t EdCol, EdRow;             // the cursor
extern int32_t EdMarkCol, EdMarkRow;     // the selection's other corner, -1 without one
extern std::string EdTyping;             // a value being typed
extern int32_t EdPlaying;                // 1 while the demo plays
extern std::string EdStatus;             // the last word for the user
extern std::vector<std::string> EdFolded; // groups folded

// The columns shown, groups gathered in the order they first appear.
std::vector<ED_Column> ED_Columns(void);

// The group of a track name ("cam" of "cam:x"), "" for none.
std::string ED_Group(const std::string &name);

// text in lines of at most chars characters, broken at spaces where there are some.
std::vector<std::string> ED_Wrap(const std::string &text, size_t chars);

// The time of a row in seconds, by the tempo.
double ED_RowSeconds(int32_t row);

// A key pressed (a virtual-key code, with auto-repeat), with Shift and Ctrl as held.
void ED_Key(int32_t key, int32_t shift, int32_t ctrl);

// A character typed: digits, '.', '-' and '+' build a value; Enter sets it, Backspace takes one.
void ED_Char(int32_t c);

// The track under the cursor, -1 on a folded group or without tracks.
int32_t ED_CursorTrack(void);

// The cursor to a cell, kept on the grid.
void ED_MoveTo(int32_t col, int32_t row);

// The selected block, or the cursor's cell without one: columns and rows, inclusive.
void ED_Block(int32_t *col0, int32_t *row0, int32_t *col1, int32_t *row1);

// Copy, cut and paste of the selected block across tracks; bias of its keys' values.
void ED_Copy(void);
void ED_Cut(void);
void ED_Paste(void);
void ED_Bias(float delta);

// ---- The demo (editor/serve.cpp) -----------------------------------------------------------

// Listens on 127.0.0.1 at port. Returns 1, or 0 with the cause in *why.
int32_t ED_Serve(int32_t port, std::string *why);

// A pass of the conversation: a demo taken or refused, its bytes heard (a bounded share), what
// is due sent. Call once a frame.
void ED_ServePoll(void);

// What the demo is told; nothing while none is connected.
void ED_TellKey(int32_t track, int32_t row);
void ED_TellRow(int32_t row);
void ED_TellPause(int32_t paused);
void ED_TellExport(void);

// Ends the conversation and stops listening.
void ED_StopServing(void);

extern int32_t EdConnected; // 1 while a demo is connected
extern int32_t EdPlayRow;   // the row the demo said it plays, -1 before it says
extern std::string EdTrackBase; // where track files are read from for tracks a demo asks for
extern std::string EdDocument;  // the document's file
extern std::string EdDemoName;  // the demo it serves, where its host named it (--demo), else ""
extern int32_t EdRowsPerBeat;   // a line every beat
extern double EdBeatsPerMinute; // with the rows a beat, a row's time
extern bool EdGoing;            // what is typed is a row (or seconds, "12.5s") to go to

// ---- The picture (editor/draw.cpp, editor/curve.cpp; the font is platform/font.h's) --------

// Where things are in a frame of width x height: the grid's cells and the curve view.
struct ED_Layout {
    int32_t width, height;
    int32_t top, left;        // the first row's y, the first column's x
    int32_t rowH, colW;       // a cell's size
    int32_t rows, cols;       // cells that fit
    int32_t firstRow, firstCol;
    int32_t curveY, curveH;   // the curve view's band
};
ED_Layout ED_Lay(int32_t width, int32_t height);

// The colours of step, linear, smooth and ramp keys.
extern const uint32_t EdTypeColour[4];

// The whole editor drawn into a 32-bit frame (0x00RRGGBB) of width x height pixels.
void ED_Draw(uint32_t *frame, int32_t width, int32_t height);

// The curve view of the cursor's track in its band of the frame: the value at each x's row, and
// the keys as points. ED_CurveY gives the y of a value in it, ED_CurveValue the value of a y.
void ED_DrawCurve(uint32_t *frame, const ED_Layout &at);
int32_t ED_CurveY(const ED_Layout &at, float value);
float ED_CurveValue(const ED_Layout &at, int32_t y);
void ED_CurveRange(int32_t track, const ED_Layout &at, float *low, float *high);

// The row under x in the curve view.
double ED_CurveRow(const ED_Layout &at, int32_t x);

// Text with the framework's bitmap font at (x, y), clipped; returns the x after it.
int32_t ED_Text(uint32_t *frame, int32_t width, int32_t height, int32_t x, int32_t y,
                const std::string &text, uint32_t colour);

// The mouse: a click picks a cell (or a key of the curve to drag), the wheel scrolls.
void ED_Mouse(const ED_Layout &at, int32_t x, int32_t y, int32_t buttons, int32_t wheel);
