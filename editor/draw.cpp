// The editor's picture: the tracks as columns and the rows downwards, the row numbers, a line
// every beat, the cursor, the selection, the row being played, each key's value and
// interpolation; the curve view below, and a status line.
#include "editor/editor.h"

#include "fxframe.h"
#include "platform/font.h"

#include <stdio.h>

#include <algorithm>

// Rows a beat: every so many rows the grid draws a line, and the row bands change shade.
// ED_RowSeconds uses it for a row's time. It is a divisor in ED_DrawGrid, so it must stay above 0;
// main takes it from --rows-per-beat, from 1 to 256.
int32_t EdRowsPerBeat = 8;
double EdBeatsPerMinute = 120;

// The three coordinates below are built on this row height.
#define ED_ROW_H (FONT_CELL_H + 2)
// Ten font cells a column, which matches the ten characters that ED_Fit keeps in the header's
// names.
#define ED_COL_W (FONT_CELL_W * 10 + 4)
// Eight cells on the left for the row number, which is printed at x 2 as "%6d".
#define ED_LEFT (FONT_CELL_W * 8 + 4)
// Two text lines above the first row: the group's name at y 2 and the track's name at FONT_CELL_H
// + 4.
#define ED_TOP (FONT_CELL_H * 2 + 6)

// Step, linear, smooth and ramp, told apart at a glance by colour (declared in editor.h).
const uint32_t EdTypeColour[4] = {0x9098A0, 0x60D060, 0x50C0F0, 0xE070E0};

// Stacks the bands from the bottom up: a one-line status band, then the curve view (a quarter of
// the height, at least 24 px), then the grid from at.top down to the curve. With 11 rows and EdRow
// 3, firstRow is -2; ED_DrawGrid skips rows before 0. Columns scroll only once the cursor passes
// the last visible one: with 4 columns and EdCol 6, firstCol is 3, so columns 3 to 6 show with the
// cursor's column last.
ED_Layout ED_Lay(int32_t width, int32_t height) {
    ED_Layout at = {};
    at.width = width, at.height = height;
    at.top = ED_TOP, at.left = ED_LEFT;
    at.rowH = ED_ROW_H, at.colW = ED_COL_W;
    int32_t status = FONT_CELL_H + 4;
    at.curveH = std::max(24, height / 4);
    at.curveY = height - status - at.curveH;
    at.rows = std::max(1, (at.curveY - at.top) / at.rowH);
    at.cols = std::max(1, (width - at.left) / at.colW);
    at.firstRow = EdRow - at.rows / 2; // the cursor's row stays in the middle
    at.firstCol = EdCol < at.cols ? 0 : EdCol - at.cols + 1;
    return at;
}

// The editor's picture as the kit draws into it.
static FX_Frame ED_Frame(uint32_t *frame, int32_t width, int32_t height) {
    // Rebuilt around the same pixels on every call, so no frame object outlives a draw.
    return FX_Frame{(uint8_t *)frame, width, height, width * 4, 32, NULL};
}

static void ED_Fill(uint32_t *frame, const ED_Layout &at, int32_t x, int32_t y, int32_t w,
                    int32_t h, uint32_t colour) {
    FX_Frame f = ED_Frame(frame, at.width, at.height);
    DRAW_Rect(&f, x, y, w, h, colour, 1);
}

// In the built-in font's cells, so that the grid's columns line up.
int32_t ED_Text(uint32_t *frame, int32_t width, int32_t height, int32_t x, int32_t y,
                const std::string &text, uint32_t colour) {
    FX_Frame f = ED_Frame(frame, width, height);
    // Returns the x after the text, as ED_Text's callers expect.
    return x + TEXT_DrawCells(&f, NULL, x, y, text.c_str(), colour);
}

// Longer text is cut to chars - 1 characters plus "~": "position" at 5 becomes "posi~".
static std::string ED_Fit(const std::string &text, size_t chars) {
    return text.size() <= chars ? text : text.substr(0, chars - 1) + "~";
}

// Three decimals while they fit in nine characters, else three significant digits. 1.5 gives
// "1.500", but 123456.789 would be ten characters, so it becomes "1.23e+05".
static std::string ED_ValueText(float value) {
    char text[32];
    snprintf(text, sizeof text, "%.3f", (double)value);
    std::string s = text;
    if (s.size() > 9)
        snprintf(text, sizeof text, "%.3g", (double)value), s = text;
    return s;
}

static void ED_DrawHeader(uint32_t *frame, const ED_Layout &at,
                          const std::vector<ED_Column> &columns) {
    // Fills the band above the first row, where the names go.
    ED_Fill(frame, at, 0, 0, at.width, at.top, 0x202830);
    for (int32_t c = 0; c < at.cols && at.firstCol + c < (int32_t)columns.size(); c++) {
        const ED_Column &col = columns[at.firstCol + c];
        int32_t x = at.left + c * at.colW + 2;
        // A grouped track shows its name without the "group:" prefix: "cam:x" in group "cam" shows
        // "x". A folded group's column shows "+".
        std::string name = col.track < 0 ? "+" : EdTracks[col.track].name.substr(col.group.empty() ? 0 : col.group.size() + 1);
        // The group's label goes only over the first column of a run of the same group, as "cam:",
        // or "cam +" when folded.
        bool first = at.firstCol + c == 0 || columns[at.firstCol + c - 1].group != col.group;
        if (!col.group.empty() && first)
            ED_Text(frame, at.width, at.height, x, 2, ED_Fit(col.group + (col.track < 0 ? " +" : ":"), 10), 0xE0C060);
        ED_Text(frame, at.width, at.height, x, FONT_CELL_H + 4, ED_Fit(name, 10),
                at.firstCol + c == EdCol ? 0xFFFFFF : 0xC0C8D0);
    }
}

static void ED_DrawCell(uint32_t *frame, const ED_Layout &at, int32_t track, int32_t row, int32_t x,
                        int32_t y) {
    // above is the key that governs this row. The stripe is drawn only when another key follows
    // it, so rows past a track's last key have none.
    const SyncKey *k = ED_KeyAt(track, row);
    int32_t above = ED_KeyAbove(track, row);
    // The stretch between two keys wears the first one's interpolation down the cell's left edge.
    if (above >= 0 && above + 1 < (int32_t)EdTracks[track].keys.size())
        ED_Fill(frame, at, x, y, 2, at.rowH, EdTypeColour[EdTracks[track].keys[above].type]);
    if (k)
        ED_Text(frame, at.width, at.height, x + 4, y + 1, ED_ValueText(k->value),
                EdTypeColour[k->type] | 0x202020);
    else
        ED_Text(frame, at.width, at.height, x + 4, y + 1, "---", 0x404850);
}

static void ED_DrawGrid(uint32_t *frame, const ED_Layout &at,
                        const std::vector<ED_Column> &columns) {
    // Unsorted corners come back ordered from ED_Block; a block is tinted only while a mark
    // exists.
    int32_t c0, r0, c1, r1;
    ED_Block(&c0, &r0, &c1, &r1);
    bool marked = EdMarkCol >= 0;
    for (int32_t i = 0; i < at.rows; i++) {
        int32_t row = at.firstRow + i, y = at.top + i * at.rowH;
        if (row < 0 || row >= EdRows)
            continue;
        // Precedence: the row the demo plays, only while a demo is connected, then the cursor's
        // row, then beats shaded alternately. With 8 rows a beat, rows 0–7 get 0x101316 and rows
        // 8–15 get 0x14181C.
        uint32_t band = row == EdPlayRow && EdConnected ? 0x402020
                        : row == EdRow                  ? 0x283848
                        : (row / EdRowsPerBeat) % 2     ? 0x14181C
                                                        : 0x101316;
        ED_Fill(frame, at, 0, y, at.width, at.rowH, band);
        // The beat line is the top pixel row of each beat's first row.
        if (row % EdRowsPerBeat == 0)
            ED_Fill(frame, at, 0, y, at.width, 1, 0x38424C);
        // binary_search needs EdBookmarks sorted; ED_ToggleBookmark inserts by lower_bound to keep
        // it so.
        bool mark = std::binary_search(EdBookmarks.begin(), EdBookmarks.end(), row);
        char number[16];
        snprintf(number, sizeof number, "%6d", row);
        ED_Text(frame, at.width, at.height, 2, y + 1, number, mark ? 0xFFD040 : 0x8090A0);
        for (int32_t c = 0; c < at.cols && at.firstCol + c < (int32_t)columns.size(); c++) {
            int32_t col = at.firstCol + c, x = at.left + c * at.colW;
            if (marked && col >= c0 && col <= c1 && row >= r0 && row <= r1)
                ED_Fill(frame, at, x, y, at.colW - 1, at.rowH, 0x203C68);
            if (columns[col].track >= 0)
                ED_DrawCell(frame, at, columns[col].track, row, x, y);
            ED_Fill(frame, at, x + at.colW - 1, y, 1, at.rowH, 0x283038);
        }
    }
}

// The cursor's cell, outlined, with the value being typed in it.
static void ED_DrawCursor(uint32_t *frame, const ED_Layout &at) {
    // The cursor's cell in view coordinates; nothing is drawn when it lies outside the cells that
    // fit.
    int32_t c = EdCol - at.firstCol, i = EdRow - at.firstRow;
    if (c < 0 || c >= at.cols || i < 0 || i >= at.rows)
        return;
    int32_t x = at.left + c * at.colW, y = at.top + i * at.rowH;
    ED_Fill(frame, at, x, y, at.colW - 1, 1, 0xFFFFFF);
    ED_Fill(frame, at, x, y + at.rowH - 1, at.colW - 1, 1, 0xFFFFFF);
    ED_Fill(frame, at, x, y, 1, at.rowH, 0xFFFFFF);
    // The right edge is at colW - 2 because colW - 1 is the column separator.
    ED_Fill(frame, at, x + at.colW - 2, y, 1, at.rowH, 0xFFFFFF);
    // A value being typed is shown in the cell. A go-to target is not, since ED_Char shows that on
    // the status line.
    if (!EdTyping.empty() && !EdGoing) {
        ED_Fill(frame, at, x + 1, y + 1, at.colW - 3, at.rowH - 2, 0x000000);
        ED_Text(frame, at.width, at.height, x + 4, y + 1, ED_Fit(EdTyping + "_", 9), 0xFFFF80);
    }
}


// Widths under 8 are raised to 8: at a width of 0, cut would equal at and the loop would never
// end. Tracing "aaaa bbbb cccc" at 8: the last space at or before 8 is at 4, giving "aaaa", then
// at 5; the next cut is 9, giving "bbbb", then "cccc" is left. When a window holds no space after
// at, the line breaks hard at chars characters.
std::vector<std::string> ED_Wrap(const std::string &text, size_t chars) {
    std::vector<std::string> lines;
    size_t at = 0;
    chars = chars < 8 ? 8 : chars;
    while (text.size() - at > chars) {
        size_t cut = text.rfind(' ', at + chars);
        cut = cut == std::string::npos || cut <= at ? at + chars : cut;
        lines.push_back(text.substr(at, cut - at));
        at = cut < text.size() && text[cut] == ' ' ? cut + 1 : cut;
    }
    lines.push_back(text.substr(at));
    return lines;
}

// The status line, wrapped upwards over the grid where it is longer than the window is wide.
static void ED_DrawStatus(uint32_t *frame, const ED_Layout &at) {
    char time[48];
    snprintf(time, sizeof time, " (%.2f s)", ED_RowSeconds(EdRow));
    // The document's name is kept to 40 characters, followed by "*" while changes are unsaved.
    std::string line = ED_Fit(EdDocument, 40) + (EdChanged ? " *" : "") + "  row " +
                       std::to_string(EdRow) + time + (EdPlaying ? "  playing" : "  paused") +
                       (EdConnected ? "  demo connected" : "  no demo") + "  " + EdStatus;
    // The wrap width is the window's width in font cells, less a 4-pixel margin.
    std::vector<std::string> lines = ED_Wrap(line, (size_t)((at.width - 4) / FONT_CELL_W));
    // Each extra line lifts the band's top by a cell height, so a long status covers the bottom of
    // the curve view.
    int32_t y = at.height - (int32_t)lines.size() * FONT_CELL_H - 4;
    ED_Fill(frame, at, 0, y, at.width, at.height - y, 0x202830);
    for (const std::string &part : lines) {
        ED_Text(frame, at.width, at.height, 2, y + 2, part, 0xD0D8E0);
        y += FONT_CELL_H;
    }
}

// Clears first, since the grid skips rows outside 0 to EdRows - 1. The cursor is drawn after the
// grid so its outline sits over the cell, and the status line last so wrapped lines cover what
// lies under them.
void ED_Draw(uint32_t *frame, int32_t width, int32_t height) {
    ED_Layout at = ED_Lay(width, height);
    std::fill(frame, frame + (size_t)width * height, 0x0C0E10);
    // Computed once so the header and the grid agree on the columns.
    std::vector<ED_Column> columns = ED_Columns();
    ED_DrawGrid(frame, at, columns);
    ED_DrawHeader(frame, at, columns);
    ED_DrawCursor(frame, at);
    ED_DrawCurve(frame, at);
    ED_DrawStatus(frame, at);
}
