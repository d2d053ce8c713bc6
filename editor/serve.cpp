// The demo's side of the public sync protocol, served: the greeting, the tracks it asks for (made
// when new, their keys sent), keys as they are edited, the row, pause and play, and export. One
// demo at a time; when it goes the document stays, and one that comes again gets every key anew.
#include "editor/editor.h"

#include "os/net.h"
#include "os/os.h"
#include "sync/wire.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <chrono>

int32_t EdConnected;
int32_t EdPlayRow = -1;
std::string EdTrackBase;
std::string EdDemoName;

namespace {
int32_t Listening = NET_NONE, Demo = NET_NONE;
bool Greeted;
std::string Heard, Outgoing;
size_t OutSent; // how much of Outgoing has gone: cut off in large pieces, not each send
std::vector<int32_t> Asked; // the demo's track numbers: the document's track of each, in order
bool ToldAway;              // another demo turned away while this one is served: said once
double Since;               // when the demo connected
double ToldAt;              // when the editor last told the demo a row or a pause

#define ED_GREETING_SECONDS 3.0
#define ED_ECHO_SECONDS 0.3
// A demo that keeps sending gets a share of each frame, not the whole of it.
#define ED_HEAR_BYTES (64 * 1024)
// What may wait for a demo to read it: four times the keys of the largest track a document is
// known to hold (a million keys). A peer that asks and never reads is dropped at this.
#define ED_QUEUE_BYTES (64u * 1024 * 1024)

void ED_Hang(const char *why) {
    if (Demo != NET_NONE && Greeted) {
        EdStatus = std::string("the demo went away (") + why + ")";
        fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
    }
    NET_Close(Demo);
    Demo = NET_NONE;
    EdConnected = 0;
    Greeted = false;
    Heard.clear();
    std::string().swap(Outgoing); // its memory given back, however much waited
    OutSent = 0;
    Asked.clear();
    ToldAway = false;
}

// "the demo NAME", or "a demo" where its host did not name it.
std::string ED_DemoWord(void) { return EdDemoName.empty() ? "a demo" : "the demo " + EdDemoName; }

// One demo at a time: another (a second host, or one started again before the first went) is
// closed at once, which it hears at its greeting; said once while the first is served.
void ED_TurnAway(int32_t other) {
    NET_Close(other);
    if (ToldAway)
        return;
    ToldAway = true;
    EdStatus = "another demo was turned away: this editor serves " + ED_DemoWord() +
               ", one at a time";
    fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
}

int32_t ED_Number(int32_t track) {
    for (size_t i = 0; i < Asked.size(); i++)
        if (Asked[i] == track)
            return (int32_t)i;
    return -1;
}

// A track asked for: made if new (its keys from its file where there is one), every key sent.
void ED_GetTrack(const std::string &name) {
    int32_t track = ED_FindTrack(name);
    if (track < 0) {
        track = ED_AddTrack(name);
        ED_ReadTrackFile(EdTrackBase, track);
        EdChanged = 1;
    }
    int32_t number = ED_Number(track);
    if (number < 0) {
        Asked.push_back(track);
        number = (int32_t)Asked.size() - 1;
    }
    for (const SyncKey &k : EdTracks[track].keys)
        SYNC_PutKey(&Outgoing, number, k);
}

// Every whole command heard, carried out; what is left of one not yet whole is kept. The heard
// bytes are cut once at the end, not after each command: a flood stays linear.
bool ED_Hear(void) {
    size_t at = 0;
    bool known = true;
    while (at < Heard.size()) {
        int32_t length = SYNC_CommandLength(Heard, at, 0);
        if (length < 0) {
            known = false;
            break;
        }
        if (length == 0)
            break;
        if (Heard[at] == SYNC_GET_TRACK) {
            std::string name = Heard.substr(at + 5, (size_t)length - 5);
            if (!ED_Writable(name)) {
                EdStatus = "a demo asked for a track whose name cannot be saved (empty, not "
                           "UTF-8, or a control character in it)";
                fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
                return false;
            }
            ED_GetTrack(name);
        } else {
            // Playing, the demo's rows move the cursor; paused, a row it tells is its clock moved
            // by its own keys, unless it comes just after the editor told one (said in passing).
            EdPlayRow = (int32_t)SYNC_Get32(Heard, at + 1);
            bool passing = OS_Seconds() - ToldAt < ED_ECHO_SECONDS;
            if ((EdPlaying || !passing) && EdPlayRow >= 0)
                EdRow = EdPlayRow < EdRows ? EdPlayRow : EdRows - 1;
        }
        at += (size_t)length;
    }
    Heard.erase(0, at);
    return known;
}

void ED_Greet(void) {
    char buffer[32];
    int32_t got = NET_Receive(Demo, buffer, (int32_t)(SYNC_HELLO_DEMO_BYTES - Heard.size()));
    if (got < 0)
        return ED_Hang("no greeting");
    Heard.append(buffer, (size_t)got);
    if (Heard.size() < SYNC_HELLO_DEMO_BYTES) {
        if (OS_Seconds() - Since > ED_GREETING_SECONDS)
            ED_Hang("no greeting");
        return;
    }
    if (Heard != SYNC_HELLO_DEMO) {
        EdStatus = "a peer that is no demo was turned away";
        return ED_Hang("not a demo");
    }
    Heard.clear();
    Greeted = true;
    EdConnected = 1;
    Outgoing.assign(SYNC_HELLO_EDITOR, SYNC_HELLO_EDITOR_BYTES);
    OutSent = 0;
    ED_TellPause(!EdPlaying); // the demo starts as the editor is: at its row, paused or playing
    ED_TellRow(EdRow);
    EdStatus = ED_DemoWord() + " is connected";
    fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
}

void ED_Talk(void) {
    char buffer[4096];
    int32_t got = 0;
    for (int32_t heard = 0; heard < ED_HEAR_BYTES; heard += got) {
        got = NET_Receive(Demo, buffer, sizeof buffer);
        if (got <= 0)
            break;
        Heard.append(buffer, (size_t)got);
        if (!ED_Hear())
            return ED_Hang("it sent an unknown command, or a name that cannot be saved");
        if (Outgoing.size() - OutSent > ED_QUEUE_BYTES)
            return ED_Hang("it did not read what it asked for: over 64 MB waiting");
    }
    if (got < 0)
        ED_Hang("the connection closed");
}
} // namespace

int32_t ED_Serve(int32_t port, std::string *why) {
    const char *cause = "";
    Listening = NET_Listen(port, &cause);
    if (Listening == NET_NONE)
        *why = "port " + std::to_string(port) + " of 127.0.0.1 cannot be listened on: " + cause;
    return Listening != NET_NONE;
}

// The demo there is heard first, so that one which has gone is seen to have gone before another
// that comes (the same demo started again) is taken or turned away.
void ED_ServePoll(void) {
    if (Demo != NET_NONE && !Greeted)
        ED_Greet();
    else if (Demo != NET_NONE)
        ED_Talk();
    for (int32_t other; (other = NET_Accept(Listening)) != NET_NONE;) {
        if (Demo == NET_NONE) {
            Demo = other;
            Since = OS_Seconds();
            Heard.clear();
            ED_Greet();
        } else {
            ED_TurnAway(other);
        }
    }
    while (Demo != NET_NONE && OutSent < Outgoing.size()) {
        size_t left = Outgoing.size() - OutSent;
        int32_t sent = NET_Send(Demo, Outgoing.data() + OutSent, (int32_t)(left < (1u << 30) ? left : 1u << 30));
        if (sent < 0)
            return ED_Hang("the connection closed");
        if (sent == 0)
            break;
        OutSent += (size_t)sent;
    }
    if (OutSent == Outgoing.size() || OutSent > Outgoing.size() / 2) { // gone, or mostly
        Outgoing.erase(0, OutSent);
        OutSent = 0;
    }
}

// With FX_SYNC_TRACE set, each key sent is said with the wall clock's milliseconds: the start of
// the delay from a key typed to the demo's frame drawn with it.
static void ED_Trace(int32_t track, int32_t row, const SyncKey *k) {
    static const bool tracing = getenv("FX_SYNC_TRACE") != nullptr;
    if (!tracing)
        return;
    using namespace std::chrono;
    long long ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    fprintf(stderr, "fxsync: sent %s %d %g at %lld\n", EdTracks[track].name.c_str(), row,
            k ? (double)k->value : 0.0, ms);
}

void ED_TellKey(int32_t track, int32_t row) {
    int32_t number = EdConnected ? ED_Number(track) : -1;
    if (number < 0)
        return;
    const SyncKey *k = ED_KeyAt(track, row);
    ED_Trace(track, row, k);
    if (k)
        return SYNC_PutKey(&Outgoing, number, *k);
    SYNC_PutDelete(&Outgoing, number, row);
}

void ED_TellRow(int32_t row) {
    if (!EdConnected)
        return;
    ToldAt = OS_Seconds();
    SYNC_PutRow(&Outgoing, row);
}

void ED_TellPause(int32_t paused) {
    if (!EdConnected)
        return;
    ToldAt = OS_Seconds();
    SYNC_PutPause(&Outgoing, paused);
}

void ED_TellExport(void) {
    if (!EdConnected) {
        EdStatus = "no demo to export to";
        return;
    }
    SYNC_PutSave(&Outgoing);
    EdStatus = "the demo was asked to write its track files";
    fprintf(stderr, "fxsync: %s\n", EdStatus.c_str());
}

void ED_StopServing(void) {
    ED_Hang("the editor ended");
    NET_Close(Listening);
    Listening = NET_NONE;
}
