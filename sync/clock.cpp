// Where the tracks are read: the row of the frame being drawn, from its time and the tempo. Apart
// from the tracks, so that the frame loop, which sets the time each frame, does not bring the
// tracks into a program that reads none.
#include "sync/sync.h"
#include "sync/tracks.h"

#include <math.h>

#include "fail/fail.h"

static double RowsPerSecond = 120.0 / 60 * 8;
static double Row;
static const char *Guest; // a demo's part, whose tempo and base are the demo's

void SYNC_SetGuest(const char *part) { Guest = part; }

int32_t SYNC_GuestCall(const char *call) {
    if (Guest)
        FAIL_LeftToDemo(Guest, call, "the demo's tempo and track files stay");
    return Guest != NULL;
}

void SYNC_SetTempo(float beatsPerMinute, int32_t rowsPerBeat) {
    if (SYNC_GuestCall("SYNC_SetTempo"))
        return;
    if (beatsPerMinute > 0 && rowsPerBeat > 0)
        RowsPerSecond = (double)beatsPerMinute / 60 * rowsPerBeat;
}

void SYNC_SetTime(double seconds) {
    Row = seconds * RowsPerSecond;
    double whole = floor(Row + 0.5);
    if (fabs(Row - whole) < 1e-6)
        Row = whole;
}

double SYNC_Row(void) { return Row; }

double SYNC_RowTime(int32_t row) { return row / RowsPerSecond; }
