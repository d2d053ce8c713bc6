// Blocks of keys across tracks: copied, cut, pasted at the cursor, and biased.
#include "editor/editor.h"

namespace {
// A copied block: a column of keys each, rows counted from the block's top.
std::vector<std::vector<SyncKey>> Clipboard;
// The block's height when it was copied; Paste clears this many rows at the cursor even in columns
// whose copy holds no keys.
int32_t ClipRows;
} // namespace

// Walks back from the last key at or above r1 until a key lies above r0, inserting each at the
// front, so every column stays in row order with rows relative to r0: with a block of rows 8..11,
// a key at row 10 is kept as row 2. Columns without a track still push an empty column, so column
// positions stay aligned.
void ED_Copy(void) {
    int32_t c0, r0, c1, r1;
    ED_Block(&c0, &r0, &c1, &r1);
    std::vector<ED_Column> columns = ED_Columns();
    Clipboard.clear();
    ClipRows = r1 - r0 + 1;
    for (int32_t c = c0; c <= c1 && c < (int32_t)columns.size(); c++) {
        std::vector<SyncKey> column;
        int32_t track = columns[c].track;
        // A column with no track starts at -1, so its loop never runs.
        for (int32_t i = track < 0 ? -1 : ED_KeyAbove(track, r1); i >= 0; i--) {
            SyncKey key = EdTracks[track].keys[i];
            if (key.row < r0)
                break;
            key.row -= r0;
            column.insert(column.begin(), key);
        }
        Clipboard.push_back(column);
    }
    EdStatus = "copied " + std::to_string(Clipboard.size()) + " x " + std::to_string(ClipRows);
}

// Copies first, then clears exactly the copied keys. Clipboard[c - c0] matches column c because
// Copy walked the same block and the same columns in the same order.
void ED_Cut(void) {
    ED_Copy();
    int32_t c0, r0, c1, r1;
    ED_Block(&c0, &r0, &c1, &r1);
    std::vector<ED_Column> columns = ED_Columns();
    for (int32_t c = c0; c <= c1 && c < (int32_t)columns.size(); c++)
        for (const SyncKey &k : Clipboard[c - c0])
            ED_Set(columns[c].track, k.row + r0, nullptr);
    ED_Commit();
}

// The block's rows at the cursor are cleared in each track it covers, then its keys put there.
void ED_Paste(void) {
    std::vector<ED_Column> columns = ED_Columns();
    // Clipboard column i lands in column EdCol + i; columns past the last one are dropped.
    for (size_t i = 0; i < Clipboard.size() && EdCol + i < columns.size(); i++) {
        int32_t track = columns[EdCol + i].track;
        if (track < 0)
            continue;
        std::vector<SyncKey> there;
        for (const SyncKey &k : EdTracks[track].keys)
            if (k.row >= EdRow && k.row < EdRow + ClipRows)
                there.push_back(k);
        for (const SyncKey &k : there)
            ED_Set(track, k.row, nullptr);
        for (SyncKey k : Clipboard[i]) {
            k.row += EdRow;
            // Keys that would fall past the document's end are dropped: with EdRows 10000 and the
            // cursor at row 9998, a key at relative row 3 would land on row 10001 and is not put.
            if (k.row < EdRows)
                ED_Set(track, k.row, &k);
        }
    }
    ED_Commit();
}

// Adds delta to the value of every key within rows r0..r1 inclusive, in each column the block
// covers, keeping each key's row and type.
void ED_Bias(float delta) {
    int32_t c0, r0, c1, r1;
    ED_Block(&c0, &r0, &c1, &r1);
    std::vector<ED_Column> columns = ED_Columns();
    for (int32_t c = c0; c <= c1 && c < (int32_t)columns.size(); c++) {
        int32_t track = columns[c].track;
        std::vector<SyncKey> inside;
        for (const SyncKey &k : track < 0 ? std::vector<SyncKey>() : EdTracks[track].keys)
            if (k.row >= r0 && k.row <= r1)
                inside.push_back(k);
        for (SyncKey k : inside) {
            k.value += delta;
            ED_Set(track, k.row, &k);
        }
    }
    ED_Commit();
}
