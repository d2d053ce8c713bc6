// Editing as a user's keys do it, a table of key sequences and the keys they leave; undo and redo
// through a whole session; the curve's pixels against what a demo's SYNC_Get gives.
#include "editor/editor.h"

#include "fxframe.h"

#include <gtest/gtest.h>

#include <math.h>

#include <map>
#include <random>

namespace {

void Fresh(void) {
    ED_NewDocument(1000);
    ED_AddTrack("a");
    ED_AddTrack("g:b");
    ED_AddTrack("c");
    ED_AddTrack("g:d");
    EdCol = EdRow = 0;
    EdMarkCol = EdMarkRow = -1;
    EdTyping.clear();
    EdFolded.clear();
}

// A script: "k:NAME" a key (S+ shift, C+ ctrl), anything else typed character by character.
void Play(const std::vector<std::string> &script) {
    static const std::map<std::string, int32_t> keys = {
        {"up", KEY_UP}, {"down", KEY_DOWN}, {"left", KEY_LEFT}, {"right", KEY_RIGHT},
        {"pgdn", KEY_PAGEDOWN}, {"pgup", KEY_PAGEUP}, {"home", KEY_HOME}, {"end", KEY_END},
        {"del", KEY_DELETE}, {"i", KEY_I}, {"c", KEY_C}, {"x", KEY_X}, {"v", KEY_V},
        {"z", KEY_Z}, {"y", KEY_Y}, {"k", KEY_K}, {"j", KEY_J}, {"f", KEY_F}, {"esc", KEY_ESCAPE}};
    for (const std::string &step : script) {
        if (step.compare(0, 2, "k:")) {
            for (char c : step)
                ED_Char(c == '\n' ? KEY_ENTER : c);
            continue;
        }
        std::string name = step.substr(2);
        int32_t shift = 0, ctrl = 0;
        for (;;) {
            if (!name.compare(0, 2, "S+"))
                shift = 1, name = name.substr(2);
            else if (!name.compare(0, 2, "C+"))
                ctrl = 1, name = name.substr(2);
            else
                break;
        }
        ASSERT_TRUE(keys.count(name)) << name;
        ED_Key(keys.at(name), shift, ctrl);
    }
}

// Every key of the document as "track:row=value/type", in the grid's order.
std::string Keys(void) {
    std::string out;
    char text[64];
    for (const ED_Track &t : EdTracks)
        for (const SyncKey &k : t.keys) {
            snprintf(text, sizeof text, "%s:%d=%g/%d ", t.name.c_str(), k.row, (double)k.value, k.type);
            out += text;
        }
    return out;
}

TEST(EditorEditing, KeySequencesLeaveTheirKeys) {
    // Columns: a, g:b, g:d (the group gathered), c.
    struct Case {
        std::vector<std::string> script;
        const char *keys;
    } cases[] = {
        {{"1.5\n"}, "a:0=1.5/0 "},
        {{"k:down", "-2\n", "k:right", "k:down", "3\n"}, "a:1=-2/0 g:b:2=3/0 "},
        {{"12\x08" "5\n"}, "a:0=15/0 "},                       // Backspace takes a character
        {{"abc1\n"}, "a:0=1/0 "},                              // letters are not typed
        {{"1e5\n"}, "a:0=15/0 "},                              // 'e' is no part of a value here
        {{"--1\n"}, ""},                                       // not a number: nothing set
        {{"5", "k:esc", "\n"}, ""},                            // Esc drops what was typed
        {{"1\n", "k:i", "k:i"}, "a:0=1/2 "},                   // step, linear, smooth
        {{"1\n", "k:i", "k:i", "k:i", "k:i"}, "a:0=1/0 "},     // round to step again
        {{"1\n", "k:down", "k:down", "k:i"}, "a:0=1/1 "},      // the key above the cursor
        {{"k:i"}, ""},                                         // no key above: nothing
        {{"1\n", "k:i", "2\n"}, "a:0=2/1 "},                   // a new value keeps the type
        {{"1\n", "k:del"}, ""},
        {{"1\n", "k:down", "2\n", "k:right", "3\n", "k:S+up", "k:S+left", "k:del"}, ""},
        {{"1\n", "k:down", "2\n", "k:S+up", "k:C+up"}, "a:0=2/0 a:1=3/0 "},          // bias +1
        {{"1\n", "k:C+pgdn", "k:C+pgdn"}, "a:0=-19/0 "},                              // -10 twice
        // A block of two tracks copied and pasted lower, across tracks, over what was there.
        {{"1\n", "k:right", "2\n", "k:down", "9\n", "k:up", "k:S+left", "k:S+down", "k:C+c",
          "k:esc", "k:pgdn", "k:C+v"},
         "a:0=1/0 a:17=1/0 g:b:0=2/0 g:b:1=9/0 g:b:17=2/0 g:b:18=9/0 "},
        {{"1\n", "k:right", "k:right", "2\n", "k:S+left", "k:S+left", "k:C+x", "k:esc",
          "k:down", "k:C+v"},
         "a:1=1/0 g:d:1=2/0 "},                                 // cut moves the keys
        {{"1\n", "k:C+z"}, ""},
        {{"1\n", "2\n", "k:C+z"}, "a:0=1/0 "},
        {{"1\n", "k:C+z", "k:C+y"}, "a:0=1/0 "},
        {{"1\n", "k:C+z", "2\n", "k:C+y"}, "a:0=2/0 "},        // a new edit forgets the redo
        {{"k:end", "7\n", "k:down", "8\n"}, "a:999=8/0 "},     // the last row stays the last
        {{"k:up", "7\n"}, "a:0=7/0 "},
    };
    for (const Case &c : cases) {
        Fresh();
        Play(c.script);
        std::string all;
        for (const std::string &s : c.script)
            all += s + " ";
        EXPECT_EQ(Keys(), c.keys) << all;
    }
}

TEST(EditorEditing, GroupsGatherAndFold) {
    Fresh();
    auto names = [] {
        std::string out;
        for (const ED_Column &c : ED_Columns())
            out += (c.track < 0 ? "[" + c.group + "]" : EdTracks[c.track].name) + " ";
        return out;
    };
    EXPECT_EQ(names(), "a g:b g:d c ");
    Play({"k:right", "k:f"});
    EXPECT_EQ(names(), "a [g] c ");
    EXPECT_EQ(EdCol, 1);
    Play({"4\n"}); // no track under a folded group
    EXPECT_EQ(Keys(), "");
    Play({"k:f"});
    EXPECT_EQ(names(), "a g:b g:d c ");
}

TEST(EditorEditing, BookmarksAreSetAndVisitedInTurn) {
    Fresh();
    Play({"k:pgdn", "k:k", "k:pgdn", "k:pgdn", "k:k", "k:home", "k:j"});
    EXPECT_EQ(EdRow, 16);
    Play({"k:j"});
    EXPECT_EQ(EdRow, 48);
    Play({"k:j"});
    EXPECT_EQ(EdRow, 16); // round from the end
    Play({"k:S+j"});
    EXPECT_EQ(EdRow, 48);
    Play({"k:k"}); // set again: taken away
    EXPECT_EQ(EdBookmarks, (std::vector<int32_t>{16}));
}

// A long session of random edits: undone step by step back to the start, redone to the end.
TEST(EditorEditing, UndoAndRedoGoBackAndForthThroughEverything) {
    Fresh();
    std::mt19937 random(7);
    std::vector<std::string> moves = {"k:up", "k:down", "k:left", "k:right", "k:S+down",
                                      "k:S+right", "k:esc", "k:i", "k:del", "k:C+up", "k:C+c",
                                      "k:C+v", "k:C+x", "k:pgdn", "k:home"};
    std::vector<std::string> states = {Keys()};
    for (int i = 0; i < 300; i++) {
        if (random() % 3 == 0)
            Play({std::to_string((int)(random() % 100) - 50) + "\n"});
        else
            Play({moves[random() % moves.size()]});
        if (Keys() != states.back())
            states.push_back(Keys());
    }
    ASSERT_GT(states.size(), 50u);
    for (size_t i = states.size() - 1; i > 0; i--) {
        ASSERT_TRUE(ED_Undo());
        ASSERT_EQ(Keys(), states[i - 1]) << "undo to state " << i - 1;
    }
    EXPECT_FALSE(ED_Undo());
    for (size_t i = 1; i < states.size(); i++) {
        ASSERT_TRUE(ED_Redo());
        ASSERT_EQ(Keys(), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(ED_Redo());
}

// The curve drawn through each key's interpolation is where a demo's SYNC_Get puts the value.
TEST(EditorCurve, PixelsFollowWhatTheDemoComputes) {
    Fresh();
    std::vector<SyncKey> keys = {{2, 1.0f, 1}, {10, 5.0f, 2}, {20, -3.0f, 3}, {30, 2.0f, 0},
                                 {36, 0.0f, 1}};
    for (const SyncKey &k : keys)
        ED_Put(0, k.row, &k);
    EdRow = 18;
    const int32_t width = 400, height = 300;
    std::vector<uint32_t> frame(width * height);
    ED_Draw(frame.data(), width, height);
    ED_Layout at = ED_Lay(width, height);
    // The demo's side: the same keys on a track of the sync area, read at each x's row.
    SYNC_SetTempo(120, 8); // 16 rows a second
    int32_t track = SYNC_Track("curve-check");
    for (const SyncKey &k : keys)
        SYNC_SetKey(track, k.row, k.value, k.type);
    int checked = 0;
    for (int32_t x = at.left + 3; x < width; x += 7) {
        double row = ED_CurveRow(at, x);
        bool nearKey = false;
        for (const SyncKey &k : keys)
            nearKey |= fabs(k.row - row) < 0.5 * at.rows / (width - at.left) * 8;
        if (nearKey)
            continue; // a key's point is drawn over the curve there
        SYNC_SetTime(row / 16.0);
        int32_t y = ED_CurveY(at, SYNC_Get(track));
        ASSERT_GE(y, at.curveY);
        ASSERT_LT(y, at.curveY + at.curveH);
        EXPECT_EQ(frame[(size_t)y * width + x], 0xF0F0F0u) << "x " << x << " row " << row;
        // Off the curve, a few pixels away, the background (or the cursor's line).
        int32_t off = y + 6 < at.curveY + at.curveH ? y + 6 : y - 6;
        bool steep = false;
        for (int32_t dx = -1; dx <= 1; dx++)
            steep |= abs(ED_CurveY(at, ED_Value(0, ED_CurveRow(at, x + dx))) - y) >= 5;
        if (!steep) {
            EXPECT_NE(frame[(size_t)off * width + x], 0xF0F0F0u) << "x " << x;
        }
        checked++;
    }
    EXPECT_GT(checked, 20);
}

// A key dragged in the curve view: its value follows the pointer, and the whole drag is one
// undo step.
TEST(EditorCurve, DraggingAKeyIsOneUndoStep) {
    Fresh();
    SyncKey k0 = {10, 0.0f, 1}, k1 = {20, 4.0f, 0};
    ED_Put(0, k0.row, &k0);
    ED_Put(0, k1.row, &k1);
    ED_ForgetHistory();
    EdRow = 16;
    const int32_t width = 400, height = 300;
    std::vector<uint32_t> frame(width * height);
    ED_Draw(frame.data(), width, height);
    ED_Layout at = ED_Lay(width, height);
    int32_t x = at.left + (int32_t)lround((20 - at.firstRow) * (double)(width - at.left) / at.rows);
    int32_t y = ED_CurveY(at, 4.0f);
    ED_Mouse(at, x, y, MOUSE_LEFT, 0);          // pressed on the key
    ED_Mouse(at, x, y + 10, MOUSE_LEFT, 0);     // dragged down
    float during = ED_KeyAt(0, 20)->value;
    EXPECT_LT(during, 4.0f);
    ED_Mouse(at, x, y + 20, 0, 0);              // let go further down
    float after = ED_KeyAt(0, 20)->value;
    EXPECT_LT(after, during);
    EXPECT_EQ(ED_KeyAt(0, 10)->value, 0.0f);
    ASSERT_TRUE(ED_Undo());
    EXPECT_EQ(ED_KeyAt(0, 20)->value, 4.0f);
    EXPECT_FALSE(ED_Undo()) << "the drag was more than one step";
    // A click in the grid picks the cell; the wheel scrolls.
    ED_Mouse(at, at.left + at.colW * 2 + 3, at.top + at.rowH * 3 + 2, MOUSE_LEFT, 0);
    ED_Mouse(at, 0, 0, 0, 0);
    EXPECT_EQ(EdCol, 2);
    EXPECT_EQ(EdRow, at.firstRow + 3);
    int32_t row = EdRow;
    ED_Mouse(at, 0, 0, 0, -2);
    EXPECT_EQ(EdRow, row + 8);
}

} // namespace

namespace {
// Keys at the floats' extremes: the range still spans them (no infinity), the picture is drawn
// (no endless line), and the curve lies in its band.
TEST(EditorCurve, ExtremeValuesStayInTheBand) {
    Fresh();
    SyncKey low = {0, -3.4e38f, 1}, high = {40, 3.4e38f, 0};
    ED_Put(0, 0, &low);
    ED_Put(0, 40, &high);
    EdRow = 20;
    const int32_t width = 300, height = 200;
    std::vector<uint32_t> frame(width * height);
    ED_Draw(frame.data(), width, height);
    ED_Layout at = ED_Lay(width, height);
    float lo, hi;
    ED_CurveRange(0, at, &lo, &hi);
    EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi) && lo < hi) << lo << " " << hi;
    int32_t x = at.left + (width - at.left) / 2, y = ED_CurveY(at, ED_Value(0, ED_CurveRow(at, x)));
    EXPECT_GE(y, at.curveY);
    EXPECT_LT(y, at.curveY + at.curveH);
    EXPECT_EQ(frame[(size_t)y * width + x], 0xF0F0F0u);
}
} // namespace

// The status line's wrapping: at spaces where there are some, hard where a word is too long,
// and nothing lost either way.
TEST(EditorStatus, LongMessagesWrapWithoutLosingText) {
    struct Case {
        const char *text;
        size_t chars;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", 20, {"short"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"abcdefghijklmnopqrst", 8, {"abcdefgh", "ijklmnop", "qrst"}},
        {"", 10, {""}},
        {"exactly ten", 11, {"exactly ten"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ED_Wrap(c.text, c.chars), c.lines) << c.text;
}

// Ctrl+G goes to a row, or to the row of a time in seconds by the tempo; the row's time is
// said beside it.
TEST(EditorGoTo, ARowOrSecondsByTheTempo) {
    ED_NewDocument(1000);
    EdRowsPerBeat = 8, EdBeatsPerMinute = 120; // 16 rows a second
    struct Case {
        const char *typed;
        int32_t row;
    } cases[] = {{"2.5s", 40}, {"123", 123}, {"99999999", 999}, {"0", 0}, {"0.03s", 0}, {"0.04s", 1}};
    for (const Case &c : cases) {
        EdRow = 500;
        ED_Key(KEY_G, 0, 1);
        EXPECT_TRUE(EdGoing);
        for (const char *t = c.typed; *t; t++)
            ED_Char(*t);
        ED_Char(KEY_ENTER);
        EXPECT_FALSE(EdGoing);
        EXPECT_EQ(EdRow, c.row) << c.typed;
    }
    EXPECT_DOUBLE_EQ(ED_RowSeconds(40), 2.5);
    EdRow = 7;
    ED_Key(KEY_G, 0, 1);
    ED_Char(KEY_ENTER); // nothing typed: nowhere to go, and the cursor stays
    EXPECT_EQ(EdRow, 7);
    EXPECT_NE(EdStatus.find("go to what"), std::string::npos) << EdStatus;
    ED_Key(KEY_G, 0, 1);
    ED_Char('5');
    ED_Key(KEY_ESCAPE, 0, 0); // left without going
    EXPECT_FALSE(EdGoing);
    ED_Char('9');
    ED_Char(KEY_ENTER);
    EXPECT_EQ(EdRow, 7) << "a value typed after leaving went to a row";
    EdBeatsPerMinute = 120;
}
