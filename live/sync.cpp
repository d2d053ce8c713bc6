// The live host's side of a sync editor: a TCP connection made and kept without ever blocking
// the loop, the greeting, and the bytes each way; and the folder the tracks it saves go under.
#include "live/carry.h"
#include "live/describe.h"
#include "live/sync.h"
#include "live/tools.h"
#include "os/os.h"

#include "os/net.h"
#include "sync/sync.h"
#include "sync/wire.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// How long a peer has to answer the greeting before the attempt ends (it is tried again later).
#define LIV_GREETING_SECONDS 3.0

enum { Idle, Connecting, Greeting, Talking };
static int State = Idle;
static int32_t Socket = NET_NONE;
static std::string Greeted; // what the editor has said of its greeting
static double LastTry = -10;
static double GreetingSince; // when the greeting was sent
static std::string SaveFolder;
static uint32_t Editor;      // where the editor is looked for, from FX_SYNC_HOST and FX_SYNC_PORT
static int32_t EditorPort;
static bool Resolved;        // false where FX_SYNC_HOST names no host: no editor is looked for
static std::string EditorName;

static double LIV_Clock(void) { return OS_Seconds(); }

static void LIV_Hang(const char *why) {
    if (State == Talking)
        fprintf(stderr, "live: the sync editor went away (%s)\n", why);
    NET_Close(Socket);
    Socket = NET_NONE;
    State = Idle;
    SyncTalking = 0;
}

// Says a peer's fault once a run: the host tries again each second and would say it each time.
static void LIV_SayOnce(const char *what) {
    static std::string said;
    if (said.find(std::string(what) + "\n") != std::string::npos)
        return;
    said += std::string(what) + "\n";
    fprintf(stderr, "live: %s at %s; still looked for each second\n", what, EditorName.c_str());
}

bool LIV_SyncSettings(bool look, std::string *why) {
    const char *host = getenv("FX_SYNC_HOST"), *port;
    int32_t number = SYNC_EnvironmentPort(&port);
    if (!number) {
        *why = std::string("FX_SYNC_PORT \"") + port + "\" is not a port: a number from 1 to 65535";
        return false;
    }
    host = host ? host : "127.0.0.1";
    EditorName = std::string(host) + ":" + std::to_string(number);
    const char *cause = "";
    EditorPort = number;
    if (!look) // an editor serves the host that asked for it: no other is taken from it
        return true;
    Resolved = NET_Resolve(host, &Editor, &cause);
    if (!Resolved)
        fprintf(stderr, "live: FX_SYNC_HOST \"%s\" cannot be resolved (%s): no sync editor is "
                        "looked for\n", host, cause);
    return true;
}

// A connection begun, not waited for: it is finished at a later pass.
static void LIV_Try(void) {
    LastTry = LIV_Clock();
    if (!Resolved)
        return;
    Socket = NET_Connect(Editor, EditorPort);
    if (Socket != NET_NONE)
        State = Connecting;
}

static void LIV_Connected(void) {
    int32_t made = NET_Connected(Socket);
    if (made <= 0)
        return made < 0 ? LIV_Hang("no editor") : (void)0;
    if (NET_Send(Socket, SYNC_HELLO_DEMO, SYNC_HELLO_DEMO_BYTES) != SYNC_HELLO_DEMO_BYTES)
        return LIV_Hang("the greeting was not sent");
    Greeted.clear();
    GreetingSince = LIV_Clock();
    State = Greeting;
}

static void LIV_Greeted(void) {
    char buffer[SYNC_HELLO_EDITOR_BYTES];
    int32_t got = NET_Receive(Socket, buffer, SYNC_HELLO_EDITOR_BYTES - (int32_t)Greeted.size());
    if (got < 0 && Greeted.empty()) // closed as soon as taken
        LIV_SayOnce("turned away at the greeting: the editor serves another demo, one at a time");
    if (got < 0)
        return LIV_Hang("no greeting");
    Greeted.append(buffer, (size_t)got);
    if (Greeted.size() < SYNC_HELLO_EDITOR_BYTES)
        return;
    if (Greeted != SYNC_HELLO_EDITOR) {
        LIV_SayOnce("not a sync editor (its greeting was wrong)");
        return LIV_Hang("not a sync editor");
    }
    State = Talking;
    SYNC_Connected();
    fprintf(stderr, "live: a sync editor is connected\n");
}

// An editor that keeps sending (a flood of keys) gets a share of each pass, not the whole of it:
// what is left waits in the socket for the next pass, and the picture goes on.
#define LIV_TALK_BYTES (64 * 1024)

static double SeekUntil; // rows are told until then after the clock was moved, even paused

void LIV_SyncSeeked(void) { SeekUntil = OS_Seconds() + 0.5; }

static void LIV_Talk(void) {
    uint8_t buffer[4096];
    int32_t got = 1;
    for (size_t heard = 0; heard < LIV_TALK_BYTES; heard += (size_t)got) {
        got = NET_Receive(Socket, buffer, sizeof buffer);
        if (got <= 0)
            break;
        if (!SYNC_Hear(buffer, got))
            return LIV_Hang("an unknown command");
    }
    if (got < 0)
        return LIV_Hang("the connection closed");
    // Rows are told while playing, and for a moment after a step or a jump of the clock while
    // paused (until a frame has drawn it), so that the editor's cursor follows the host's keys.
    SYNC_TellRow(!LIV_Held() || OS_Seconds() < SeekUntil);
    while (!SyncOutgoing.empty()) {
        int32_t sent = NET_Send(Socket, SyncOutgoing.data(), (int32_t)SyncOutgoing.size());
        if (sent <= 0)
            return sent == 0 ? (void)0 : LIV_Hang("the connection closed");
        SyncOutgoing.erase(0, (size_t)sent);
    }
}

static void LIV_SyncPause(int32_t paused) { LIV_Hold(paused != 0); }

static void LIV_SyncRow(int32_t row) { LIV_GoTo(SYNC_RowTime(row)); }

static const LIV_EffectFile *Described; // the effect whose DATA should carry the saved tracks

static void LIV_SyncSave(void) {
    std::string said;
    int32_t failed = LIV_SaveTracks(SaveFolder, &said);
    fprintf(stderr, "%s", said.c_str());
    if (failed)
        fprintf(stderr, "live: %d track%s not saved (above); the others are saved under %s\n",
                failed, failed == 1 ? " was" : "s were", SaveFolder.c_str());
    else
        fprintf(stderr, "live: the tracks are saved under %s\n", SaveFolder.c_str());
    std::string uncarried = Described ? LIV_Uncarried(*Described, SaveFolder, SYNC_BaseName()) : "";
    static std::string told; // once for each place
    if (!uncarried.empty() && uncarried != told) {
        fprintf(stderr, "live: %s\n", uncarried.c_str());
        told = uncarried;
    }
}

void LIV_SyncPoll(const std::string &folder, const LIV_EffectFile *described) {
    SaveFolder = folder;
    Described = described;
    SyncPauseHook = LIV_SyncPause;
    SyncRowHook = LIV_SyncRow;
    SyncSaveHook = LIV_SyncSave;
    if (State == Idle && LIV_Clock() - LastTry >= 1.0)
        LIV_Try();
    else if (State == Connecting)
        LIV_Connected();
    else if (State == Greeting && LIV_Clock() - GreetingSince > LIV_GREETING_SECONDS) {
        LIV_SayOnce("not a sync editor (no greeting within 3 s)");
        LIV_Hang("no greeting");
    } else if (State == Greeting)
        LIV_Greeted();
    else if (State == Talking)
        LIV_Talk();
}

std::string LIV_TrackRoot(const std::string &source) {
    LIV_EffectFile e;
    if (LIV_Describe(source, &e, true))
        return e.root; // where its add_effect line is: the folder its files are named from
    std::string file = OS_FullPath(source), top = LIV_Tools().root.empty() ? "" : OS_FullPath(LIV_Tools().root);
    file = file.empty() ? source : file;
    if (!top.empty() && file.compare(0, top.size() + 1, top + "/") == 0)
        return top;
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "." : file.substr(0, slash);
}
