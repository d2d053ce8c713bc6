// The cursor, the selection, typing a value and the keys that edit, as public sync editors have
// them, so that hands already know them.
#include "editor/editor.h"

#include "fxframe.h"

#include <math.h>
#include <stdlib.h>

#include <algorithm>

// EdCol indexes ED_Columns(), not EdTracks; they differ once groups are gathered or folded.
int32_t EdCol, EdRow;
// Only EdMarkCol is tested for whether a selection exists.
int32_t EdMarkCol = -1, EdMarkRow = -1;
std::string EdTyping;
bool EdGoing;

double ED_RowSeconds(int32_t row) { return row / (EdBeatsPerMinute / 60 * EdRowsPerBeat); }

// The row typed after Ctrl+G, or its time in seconds ("12.5s", the row then the nearest).
static void ED_GoTo(void) {
    // At 120 bpm and 8 rows a beat, "12.5s" becomes 200 rows, plus 0.5 truncated, so row 200.
    // "3.7" without the s is truncated to row 3.
    std::string typed = EdTyping;
    bool seconds = !typed.empty() && typed.back() == 's';
    if (seconds)
        typed.pop_back();
    char *end = nullptr;
    double value = strtod(typed.c_str(), &end);
    // Go-to mode ends before the parse, so after a bad entry the user needs Ctrl+G again.
    EdGoing = false;
    EdTyping.clear();
    // *end rejects trailing text, !(value >= 0) rejects negatives and NaN, and the upper bound
    // keeps the int cast in range. ED_MoveTo then clamps to the grid.
    if (typed.empty() || *end || !(value >= 0) || value > 2147483647.0) {
        EdStatus = "go to what? a row, or seconds ending in s (12.5s)";
        return;
    }
    double row = seconds ? value * EdBeatsPerMinute / 60 * EdRowsPerBeat : value;
    ED_MoveTo(EdCol, (int32_t)std::min(row + (seconds ? 0.5 : 0), 2147483647.0));
    EdStatus = "";
}
int32_t EdPlaying;
std::string EdStatus;
std::vector<std::string> EdFolded;

#define ED_PAGE 16 // rows a Page Up or Down moves: four beats of four rows

// Splits at the first colon: "a:b:c" gives "a".
std::string ED_Group(const std::string &name) {
    size_t colon = name.find(':');
    return colon == std::string::npos ? "" : name.substr(0, colon);
}

// The empty group is never folded, so ungrouped tracks always keep their own column.
static bool ED_IsFolded(const std::string &group) {
    return !group.empty() && std::find(EdFolded.begin(), EdFolded.end(), group) != EdFolded.end();
}

// Each track's group is gathered at its first member: tracks "cam:x", "speed", "cam:y" give
// columns 0, 2, 1. With "cam" folded, they give {-1, "cam"} then speed. placed stops a track from
// being listed twice. An ungrouped track takes only itself (j == i), so it stays in place.
std::vector<ED_Column> ED_Columns(void) {
    std::vector<ED_Column> columns;
    std::vector<std::string> groups; // in the order they first appear; "" for a lone track
    std::vector<bool> placed(EdTracks.size());
    for (size_t i = 0; i < EdTracks.size(); i++) {
        if (placed[i])
            continue;
        std::string group = ED_Group(EdTracks[i].name);
        if (ED_IsFolded(group)) {
            columns.push_back(ED_Column{-1, group});
        }
        for (size_t j = i; j < EdTracks.size(); j++) {
            if (placed[j] || ED_Group(EdTracks[j].name) != group || (group.empty() && j != i))
                continue;
            placed[j] = true;
            if (!ED_IsFolded(group))
                columns.push_back(ED_Column{(int32_t)j, group});
        }
    }
    return columns;
}

int32_t ED_CursorTrack(void) {
    std::vector<ED_Column> columns = ED_Columns();
    return EdCol >= 0 && EdCol < (int32_t)columns.size() ? columns[EdCol].track : -1;
}

// With no columns or no rows, the clamps still give 0. A move drops any half-typed value. The demo
// is sent the row only while paused.
void ED_MoveTo(int32_t col, int32_t row) {
    int32_t cols = (int32_t)ED_Columns().size();
    EdCol = std::max(0, std::min(col, cols - 1));
    EdRow = std::max(0, std::min(row, EdRows - 1));
    EdTyping.clear();
    if (!EdPlaying)
        ED_TellRow(EdRow);
}

// Mark (5, 2) and cursor (1, 9) give columns 1 to 5 and rows 2 to 9.
void ED_Block(int32_t *col0, int32_t *row0, int32_t *col1, int32_t *row1) {
    bool marked = EdMarkCol >= 0;
    *col0 = marked ? std::min(EdMarkCol, EdCol) : EdCol;
    *col1 = marked ? std::max(EdMarkCol, EdCol) : EdCol;
    *row0 = marked ? std::min(EdMarkRow, EdRow) : EdRow;
    *row1 = marked ? std::max(EdMarkRow, EdRow) : EdRow;
}

// A typed value set as the cursor's key, with the interpolation the key there had (or step).
static void ED_Enter(void) {
    int32_t track = ED_CursorTrack();
    char *end = nullptr;
    double value = strtod(EdTyping.c_str(), &end);
    // Rejects a folded column, an empty entry, trailing text ("1.2.3" stops at the second '.'),
    // infinities and NaN, and magnitudes beyond float's range, so the cast stays finite.
    if (track < 0 || EdTyping.empty() || *end || !isfinite(value) || fabs(value) > 3.4e38) {
        EdStatus = track < 0 ? "no track here" : "not a number: " + EdTyping;
        EdTyping.clear();
        return;
    }
    const SyncKey *old = ED_KeyAt(track, EdRow);
    // A new key takes type 0, which is step in EdTypeColour's order.
    SyncKey key = {EdRow, (float)value, old ? old->type : (uint8_t)0};
    ED_Set(track, EdRow, &key);
    // One commit, so one undo step.
    ED_Commit();
    EdTyping.clear();
}

void ED_Char(int32_t c) {
    if (c == KEY_ENTER)
        return EdGoing ? ED_GoTo() : ED_Enter();
    if (c == KEY_BACKSPACE && !EdTyping.empty())
        EdTyping.pop_back();
    else if (((c >= '0' && c <= '9') || c == '.' || (!EdGoing && (c == '-' || c == '+')) ||
              (EdGoing && c == 's')) &&
             EdTyping.size() < 24)
        EdTyping += (char)c;
    // The go-to prompt is rebuilt on each character, since the typed target shows on the status
    // line.
    if (EdGoing)
        EdStatus = "go to: a row, or seconds ending in s (12.5s), then Enter: " + EdTyping + "_";
}

// The key at or above the cursor, its interpolation the next of step, linear, smooth and ramp.
static void ED_CycleInterpolation(void) {
    // Acts on the key that governs the cursor's row. ED_Set is given the key's own row, which may
    // lie above the cursor.
    int32_t track = ED_CursorTrack(), at = ED_KeyAbove(track, EdRow);
    if (at < 0)
        return;
    SyncKey key = EdTracks[track].keys[at];
    // 0 → 1 → 2 → 3 → 0.
    key.type = (uint8_t)((key.type + 1) % 4);
    ED_Set(track, key.row, &key);
    ED_Commit();
}

static void ED_ToggleBookmark(void) {
    auto at = std::lower_bound(EdBookmarks.begin(), EdBookmarks.end(), EdRow);
    if (at != EdBookmarks.end() && *at == EdRow)
        EdBookmarks.erase(at);
    else
        EdBookmarks.insert(at, EdRow);
    // Bookmarks bypass ED_Set, so EdChanged is set here and the toggle is not undoable.
    EdChanged = 1;
}

// To the next bookmark below the cursor (back with Shift), round from the end.
static void ED_NextBookmark(int32_t back) {
    if (EdBookmarks.empty())
        return;
    // With bookmarks {8, 24, 40} and the cursor on 24, forward goes to 40 and back goes to 8.
    // Forward from 50 wraps to 8, and back from 3 wraps to 40.
    auto after = std::upper_bound(EdBookmarks.begin(), EdBookmarks.end(), EdRow);
    auto before = std::lower_bound(EdBookmarks.begin(), EdBookmarks.end(), EdRow);
    int32_t row = back ? (before == EdBookmarks.begin() ? EdBookmarks.back() : *(before - 1))
                       : (after == EdBookmarks.end() ? EdBookmarks.front() : *after);
    ED_MoveTo(EdCol, row);
}

static void ED_ToggleFold(void) {
    std::vector<ED_Column> columns = ED_Columns();
    if (EdCol >= (int32_t)columns.size() || columns[EdCol].group.empty())
        return;
    const std::string &group = columns[EdCol].group;
    auto at = std::find(EdFolded.begin(), EdFolded.end(), group);
    if (at != EdFolded.end())
        EdFolded.erase(at);
    else
        EdFolded.push_back(group);
    // After folding, the cursor lands on the group's one column; after unfolding, on the group's
    // first track.
    std::vector<ED_Column> now = ED_Columns(); // the cursor stays on the group
    for (size_t i = 0; i < now.size(); i++)
        if (now[i].group == group) {
            EdCol = (int32_t)i;
            break;
        }
}

// Builds the target and lets ED_MoveTo clamp it, so Up on row 0 stays on row 0. Returns false for
// other keys, so ED_Key goes on to its own.
static bool ED_Move(int32_t key, int32_t shift) {
    int32_t col = EdCol, row = EdRow;
    switch (key) {
    case KEY_UP: row--; break;
    case KEY_DOWN: row++; break;
    case KEY_LEFT: col--; break;
    case KEY_RIGHT: col++; break;
    case KEY_PAGEUP: row -= ED_PAGE; break;
    case KEY_PAGEDOWN: row += ED_PAGE; break;
    case KEY_HOME: row = 0; break;
    case KEY_END: row = EdRows - 1; break;
    default: return false;
    }
    // Shift sets the mark only when there is none, so the anchor holds while a block is extended;
    // a move without Shift drops the block.
    if (shift && EdMarkCol < 0)
        EdMarkCol = EdCol, EdMarkRow = EdRow;
    else if (!shift)
        EdMarkCol = EdMarkRow = -1;
    ED_MoveTo(col, row);
    return true;
}

static void ED_DeleteBlock(void) {
    int32_t c0, r0, c1, r1;
    ED_Block(&c0, &r0, &c1, &r1);
    std::vector<ED_Column> columns = ED_Columns();
    for (int32_t c = c0; c <= c1 && c < (int32_t)columns.size(); c++) {
        int32_t track = columns[c].track;
        // Goes down from the last key at or above r1 while rows stay at or past r0. Going from the
        // highest index downward, each key removed lies above those still to visit.
        for (int32_t i = ED_KeyAbove(track, r1); i >= 0 && EdTracks[track].keys[i].row >= r0; i--)
            ED_Set(track, EdTracks[track].keys[i].row, nullptr);
    }
    // The whole block's removals form one undo step.
    ED_Commit();
}

// Returns whether the key was taken. Ctrl+Up, Down, Page Up and Page Down add 1, -1, 10 and -10 to
// the block's values.
static bool ED_CtrlKey(int32_t key) {
    switch (key) {
    case KEY_C: ED_Copy(); return true;
    case KEY_X: ED_Cut(); return true;
    case KEY_V: ED_Paste(); return true;
    case KEY_Z: EdStatus = ED_Undo() ? "undone" : "nothing to undo"; return true;
    case KEY_Y: EdStatus = ED_Redo() ? "redone" : "nothing to redo"; return true;
    case KEY_UP: ED_Bias(1); return true;
    case KEY_DOWN: ED_Bias(-1); return true;
    case KEY_PAGEUP: ED_Bias(10); return true;
    case KEY_PAGEDOWN: ED_Bias(-10); return true;
    case KEY_E: ED_TellExport(); return true;
    case KEY_G:
        EdGoing = true, EdTyping.clear();
        EdStatus = "go to: a row, or seconds ending in s (12.5s), then Enter: _";
        return true;
    default: return false;
    }
}

void ED_Key(int32_t key, int32_t shift, int32_t ctrl) {
    // Ctrl keys come before movement, so Ctrl+Up is a bias and not a move. Unhandled Ctrl
    // combinations stop here and never act as plain keys.
    if (ctrl && ED_CtrlKey(key))
        return;
    if (ctrl || ED_Move(key, shift))
        return;
    switch (key) {
    case KEY_DELETE: ED_DeleteBlock(); break;
    case KEY_ESCAPE:
        EdTyping.clear(), EdMarkCol = EdMarkRow = -1;
        // Escape clears the status only when leaving go-to mode; any other message stays.
        EdStatus = EdGoing ? "" : EdStatus, EdGoing = false;
        break;
    case KEY_I: ED_CycleInterpolation(); break;
    case KEY_K: ED_ToggleBookmark(); break;
    case KEY_J: ED_NextBookmark(shift); break;
    case KEY_F: ED_ToggleFold(); break;
    case KEY_SPACE:
        EdPlaying = !EdPlaying;
        // Pausing also sends the cursor's row to the demo.
        ED_TellPause(!EdPlaying);
        if (!EdPlaying)
            ED_TellRow(EdRow);
        break;
    }
}
