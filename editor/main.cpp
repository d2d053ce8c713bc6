// fxsync [DOCUMENT] [--tracks BASE] [--port N] [--scale N] [--rows-per-beat N]
// [--beats-per-minute N], in any order: the sync editor.
// It opens DOCUMENT (a new one where there is no such file, with the keys of BASE's track files),
// listens for a demo on 127.0.0.1 at FX_SYNC_PORT (SYNC_PORT_DEFAULT, 1338, unless set), and
// draws the grid and the curve in a window of its own. Ctrl+S saves, Ctrl+Q quits (asking first
// when changes are not saved); a window closed from outside, or a termination request, keeps
// unsaved changes in DOCUMENT.backup.
#include "editor/editor.h"

#include "data/data.h"
#include "data/table.h"
#include "sync/sync.h"

#include "app/host.h"
#include "fxframe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>

int32_t VIS_Width = 640;
int32_t VIS_Height = 480;
int32_t VIS_Depth = 32;

// A question on the status line, which the next key answers: quit without saving? the document
// changed on disk; a backup newer than the document.
enum ED_Prompt { ED_NONE, ED_ASKING, ED_CLASHING, ED_OFFERING };
static ED_Prompt Prompt;
static bool Quitting; // the user chose to quit: nothing is kept aside
static std::string OnDisk; // the document's size and time as last read or written; "" for none

// The document's size and time of writing now, "" where there is no such file: another editor's
// save between ours changes it.
static std::string ED_DiskStamp(void) {
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(EdDocument, error);
    if (error)
        return "";
    auto time = std::filesystem::last_write_time(EdDocument, error);
    return error ? "" : std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

// The track files too, since a build reads those: the demo served writes them where its build
// reads them; with none, the editor writes them by the base it read them from (--tracks).
static void ED_SaveTracks(void) {
    std::string said;
    if (EdConnected) {
        ED_TellExport();
        EdStatus = "saved; the demo was asked to write its track files";
    } else if (!EdTrackBase.empty()) {
        int32_t failed = ED_WriteTrackFiles(EdTrackBase, &said);
        EdStatus = failed ? "saved, but " + std::to_string(failed) + " track file(s) not written"
                          : "saved, with the track files of " + EdTrackBase;
    } else {
        EdStatus = "saved (no track files: no demo connected, no --tracks)";
    }
    if (!said.empty())
        fprintf(stderr, "fxsync: %s", said.c_str());
}

static int32_t ED_Save(void) {
    std::string why;
    if (ED_DiskStamp() != OnDisk) { // written by another since we read it: not overwritten
        Prompt = ED_CLASHING;
        EdStatus = "the document changed on disk since it was read (another editor?): S saves "
                   "these edits beside it as " + EdDocument + ".mine, R reads it again (these edits "
                   "dropped), any other key goes back";
        fprintf(stderr, "fxsync: not saved: %s changed on disk since it was read\n",
                EdDocument.c_str());
        return 0;
    }
    if (!DATA_WriteBeside(EdDocument, ED_DocumentText(), 0, &why)) {
        EdStatus = "not saved: " + why;
        fprintf(stderr, "fxsync: %s not saved: %s\n", EdDocument.c_str(), why.c_str());
        return 0;
    }
    EdChanged = 0;
    OnDisk = ED_DiskStamp();
    fprintf(stderr, "fxsync: saved %s\n", EdDocument.c_str());
    ED_SaveTracks();
    return 1;
}

// The answer to a clash: these edits beside the document, or the document read again.
static void ED_Settle(int32_t key) {
    std::string why, mine = EdDocument + ".mine";
    Prompt = ED_NONE;
    EdStatus = "";
    if (key == KEY_S && DATA_WriteBeside(mine, ED_DocumentText(), 0, &why))
        EdStatus = "these edits are saved as " + mine;
    else if (key == KEY_S)
        EdStatus = "not saved: " + why;
    else if (key == KEY_R && ED_ReadDocument(EdDocument, &why))
        EdChanged = 0, OnDisk = ED_DiskStamp(), EdStatus = "read again from disk";
    else if (key == KEY_R)
        EdStatus = "not read: " + why;
    if (!EdStatus.empty())
        fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
}

static void ED_Quit(void) {
    Quitting = true;
    HOST_Quit(0);
}

// The changes an editor closed from outside kept aside, offered at the start where they are
// newer than the document.
static void ED_OfferBackup(void) {
    std::error_code error;
    std::string backup = EdDocument + ".backup";
    auto kept = std::filesystem::last_write_time(backup, error);
    if (error)
        return;
    auto saved = std::filesystem::last_write_time(EdDocument, error);
    if (!error && kept <= saved)
        return;
    Prompt = ED_OFFERING;
    EdStatus = backup + " holds changes not saved when an editor was closed, newer than the "
               "document: B opens them (Ctrl+S then saves them as the document), any other key "
               "keeps the document";
    fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
}

static void ED_TakeBackup(int32_t key) {
    std::string why, backup = EdDocument + ".backup";
    Prompt = ED_NONE;
    EdStatus = "";
    if (key != KEY_B)
        return;
    if (ED_ReadDocument(backup, &why))
        EdChanged = 1, EdStatus = "the backup is open: Ctrl+S saves it as the document";
    else
        EdStatus = "the backup cannot be read: " + why;
    fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
}

// Keys come here as the window gets them, with the keyboard's repeat.
static void ED_KeyHook(int32_t key) {
    int32_t ctrl = KEY_Down(KEY_CONTROL), shift = KEY_Down(KEY_SHIFT);
    if (key == KEY_CONTROL || key == KEY_SHIFT || key == KEY_ALT)
        return; // held (and repeating) for the key they go with
    if (Prompt == ED_CLASHING)
        return ED_Settle(key);
    if (Prompt == ED_OFFERING)
        return ED_TakeBackup(key);
    if (Prompt == ED_ASKING) { // S saves and quits, Q quits as it is, anything else goes back
        Prompt = ED_NONE;
        EdStatus = "";
        if (key == KEY_S && ED_Save())
            ED_Quit();
        else if (key == KEY_Q)
            ED_Quit();
        return;
    }
    if (ctrl && key == KEY_S)
        ED_Save();
    else if (ctrl && key == KEY_Q && EdChanged)
        Prompt = ED_ASKING, EdStatus = "changes not saved: S saves and quits, Q quits, any key goes back";
    else if (ctrl && key == KEY_Q)
        ED_Quit();
    else
        ED_Key((int32_t)key, shift, ctrl);
}

int32_t VIS_Init(uint8_t *) { return 1; }

void VIS_Frame(uint8_t *buffer, float) {
    for (int32_t c; (c = KEY_Char()) != 0;)
        if (Prompt == ED_NONE)
            ED_Char(c);
    int32_t x = -1, y = -1, buttons = 0;
    MOUSE_Get(&x, &y, &buttons);
    ED_Mouse(ED_Lay(VIS_Width, VIS_Height), x, y, buttons, MOUSE_Wheel());
    ED_ServePoll();
    ED_Draw((uint32_t *)buffer, VIS_Width, VIS_Height);
}

void VIS_Shutdown(void) {}

#define ED_USAGE "usage: fxsync [DOCUMENT] [--tracks BASE] [--port N] [--scale N] " \
                 "[--rows-per-beat N] [--beats-per-minute N] [--beside] [--demo NAME]\n"      \
                 "       (in any order)\n"

// The rest of --help: the whole reference, as the manual page gives it.
#define ED_REFERENCE                                                                               \
    "Edits a demo's sync tracks as a grid and a curve, served to the demo (or the live host) that\n" \
    "connects on 127.0.0.1 (FX_SYNC_PORT, else 1338; --port another): keys set show at its next\n"   \
    "frame, and its pause and row follow the editor's.\n"                                         \
    "  DOCUMENT              the document (NAME.rocket), made from the track files where new\n"     \
    "  --tracks BASE         the track files' base (BASE_NAME.track), read and written by Ctrl+S\n" \
    "  --scale N             each pixel N x N (by the screen unless given)\n"                       \
    "  --rows-per-beat N     a line every N rows (8 unless given)\n"                                \
    "  --beats-per-minute N  the rows' times on the status line\n"                                  \
    "  --beside              the window in the screen's right half, beside a host's in the left\n" \
    "  --demo NAME           the demo it serves, named in its words (fxlive --editor names it)\n" \
    "Keys: arrows, Page Up/Down, Home, End move (with Shift select a block); digits, '.', '-',\n"    \
    "Enter set the cursor's key; Delete removes keys; I turns the interpolation (step, linear,\n"  \
    "smooth, ramp); Ctrl+C/X/V copy, cut, paste; Ctrl+Z/Y undo, redo; Ctrl+Up/Down and\n"          \
    "Ctrl+Page Up/Down add 1 and 10; K sets a bookmark, J (Shift+J) goes to the next (previous);\n" \
    "F folds a group; Space plays and pauses; Ctrl+S saves the document and the track files;\n"   \
    "Ctrl+E has the demo write its track files; Ctrl+G goes to a row or a time (12.5s); Ctrl+Q\n"  \
    "quits, asking first when changes are not saved. Click picks a cell; the wheel scrolls.\n"

static int32_t ED_Usage(const char *why) {
    fprintf(stderr, "fxsync: %s\n" ED_USAGE, why);
    return 2;
}

static bool ED_Number(const char *text, long low, long high, long *out) {
    int64_t v = 0;
    bool ok = DATA_Integer(text, low, high, &v);
    *out = (long)v;
    return ok;
}

// The document given, or a new one from the track files of the base given. A save cut short (the
// editor killed while writing) left DOCUMENT.partial beside it: removed, with a word.
static bool ED_Open(const std::string &base) {
    std::string why;
    std::error_code error;
    if (std::filesystem::remove(EdDocument + ".partial", error))
        fprintf(stderr, "fxsync: removed %s.partial, left by a save that did not end\n",
                EdDocument.c_str());
    bool there = std::filesystem::exists(EdDocument, error);
    if (error) { // a link that loops, a name too long, a folder that cannot be read
        fprintf(stderr, "fxsync: the document %.200s cannot be opened: %s\n", EdDocument.c_str(),
                error.message().c_str());
        return false;
    }
    if (there) {
        OnDisk = ED_DiskStamp();
        if (ED_ReadDocument(EdDocument, &why))
            return true;
        fprintf(stderr, "fxsync: the document cannot be read: %s\n", why.c_str());
        return false;
    }
    ED_NewDocument(10000);
    if (!base.empty()) {
        int32_t read = ED_ReadTrackFiles(base, &why);
        fprintf(stderr, "%sfxsync: a new document, %d track%s from %s_*.track\n", why.c_str(),
                read, read == 1 ? "" : "s", base.c_str());
        EdChanged = read > 0;
    }
    return true;
}

// The largest whole scale at which the window (640 x 480 at 1x, with its frame) stays on the
// screen (in its half, beside another's): a readable grid on a large screen, and never a window
// larger than the screen.
static long ED_FittingScale(bool beside) {
    int32_t width, height;
    HOST_ScreenSize(&width, &height);
    width = beside ? width / 2 : width;
    long scale = std::min((width - 32) / VIS_Width, (height - 96) / VIS_Height);
    return scale < 1 ? 1 : scale > 8 ? 8 : scale;
}

int main(int argc, char **argv) {
    long scale = 0, beat = 8;
    std::string base;
    bool named = false, beside = false; // a document given; the window to the right
    const char *env;
    for (int i = 1; i < argc; i++)
        if (!strcmp(argv[i], "--help") || !strcmp(argv[i], "-h")) {
            printf(ED_USAGE ED_REFERENCE);
            return 0;
        }
    int32_t port = SYNC_EnvironmentPort(&env);
    if (!port)
        return ED_Usage("FX_SYNC_PORT is not a port: a number from 1 to 65535");
    struct Option {
        const char *name;
        long low, high, *value;
    } options[] = {{"--scale", 1, 8, &scale}, {"--rows-per-beat", 1, 256, &beat}};
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        const Option *option = nullptr;
        for (const Option &o : options)
            option = a == o.name ? &o : option;
        if (option && !ED_Number(value, option->low, option->high, option->value))
            return ED_Usage((a + " takes a number from " + std::to_string(option->low) + " to " +
                             std::to_string(option->high)).c_str());
        if (option)
            i++;
        else if (a == "--port" && !(port = SYNC_ParsePort(value))) // read as the live host reads it
            return ED_Usage("--port takes a number from 1 to 65535");
        else if (a == "--port")
            i++;
        else if (a == "--beside")
            beside = true;
        else if (a == "--tracks" && value)
            base = value, i++;
        else if (a == "--demo" && value)
            EdDemoName = value, i++;
        else if (a == "--beats-per-minute") {
            double bpm = 0;
            if (!DATA_Real(value, 0, 999999, &bpm) || !(bpm > 0))
                return ED_Usage("--beats-per-minute takes a number above 0, up to 999999");
            EdBeatsPerMinute = bpm, i++;
        }
        else if (a.compare(0, 2, "--") && !named)
            EdDocument = a, named = true;
        else
            return ED_Usage(("\"" + a + "\" is not understood here").c_str());
    }
    if (!scale)
        scale = ED_FittingScale(beside);
    if (beside) { // narrower where the half is: the grid follows the window's width
        int32_t width, height;
        HOST_ScreenSize(&width, &height);
        VIS_Width = std::max(std::min(VIS_Width, (width / 2 - 32) / (int32_t)scale), 160);
    }
    EdRowsPerBeat = (int32_t)beat;
    EdTrackBase = base;
    std::string why;
    if (!ED_Open(base))
        return 1;
    ED_OfferBackup();
    if (!ED_Serve((int32_t)port, &why))
        return fprintf(stderr, "fxsync: %s\n", why.c_str()), 1;
    static const std::string title = "fxsync: " + std::filesystem::path(EdDocument).filename().string();
    DATA_SetTitle(title.c_str()); // the window names the document it shows
    HOST_SetWindowed(1);
    HOST_FollowWindow((int32_t)scale);
    HOST_PlaceWindow(beside ? 1 : 0);
    HOST_SetOwnKeys(1);
    HOST_SetKeyHook(ED_KeyHook);
    if (!HOST_StartUp(NULL))
        return 1;
    fprintf(stderr, "fxsync: %s, listening on 127.0.0.1:%ld (%d rows a beat, %g beats a minute)\n",
            EdDocument.c_str(), (long)port, EdRowsPerBeat, EdBeatsPerMinute);
    while (HOST_Pass() != HOST_QUIT) {
    }
    int32_t code = HOST_Finish();
    if (EdChanged && !Quitting) { // closed from outside: the edits are kept aside
        std::string kept = EdDocument + ".backup";
        std::string whyNot;
        if (DATA_WriteBeside(kept, ED_DocumentText(), 0, &whyNot))
            fprintf(stderr, "fxsync: the changes not saved are kept in %s\n", kept.c_str());
        else
            fprintf(stderr, "fxsync: the changes not saved are lost: %s\n", whyNot.c_str());
    }
    ED_StopServing();
    HOST_Exit(code);
}
