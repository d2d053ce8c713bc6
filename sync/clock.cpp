// Where the tracks are read: the row of the frame being drawn, from its time and the tempo. Apart
// from the tracks, so that the frame loop, which sets the time each frame, does not bring the
// tracks into a program that reads none.
#include "sync/sync.h"
#include "sync/tracks.h"

#include <math.h>

#include "fail/fail.h"

struct SyncClock {
    double rowsPerSecond;
    double row;
    const char *guest;    // a demo's part, whose tempo and base are the demo's
    float beatsPerMinute; // as set, for an editor's beat lines; 0 where none was
    int32_t rowsPerBeat;
};
static const SyncClock ClockAtStart = {120.0 / 60 * 8, 0, NULL, 0, 0};
static SyncClock Clock = ClockAtStart;

void SYNC_ResetClock(void) { Clock = ClockAtStart; }

void SYNC_SetGuest(const char *part) { Clock.guest = part; }

int32_t SYNC_GuestCall(const char *call) {
    if (Clock.guest)
        FAIL_LeftToDemo(Clock.guest, call, "the demo's tempo and track files stay");
    return Clock.guest != NULL;
}

void SYNC_SetTempo(float beatsPerMinute, int32_t rowsPerBeat) {
    if (SYNC_GuestCall("SYNC_SetTempo"))
        return;
    if (beatsPerMinute > 0 && rowsPerBeat > 0) {
        Clock.rowsPerSecond = (double)beatsPerMinute / 60 * rowsPerBeat;
        Clock.beatsPerMinute = beatsPerMinute, Clock.rowsPerBeat = rowsPerBeat;
    }
}

void SYNC_Tempo(float *beatsPerMinute, int32_t *rowsPerBeat) {
    *beatsPerMinute = Clock.beatsPerMinute, *rowsPerBeat = Clock.rowsPerBeat;
}

void SYNC_SetTime(double seconds) {
    Clock.row = seconds * Clock.rowsPerSecond;
    double whole = floor(Clock.row + 0.5);
    if (fabs(Clock.row - whole) < 1e-6)
        Clock.row = whole;
}

double SYNC_Row(void) { return Clock.row; }

double SYNC_RowTime(int32_t row) { return row / Clock.rowsPerSecond; }
