// Where the tracks are read: the row of the frame being drawn, from its time and the tempo. Apart
// from the tracks, so that the frame loop, which sets the time each frame, does not bring the
// tracks into a program that reads none.
#include "sync/sync.h"

static double RowsPerSecond = 120.0 / 60 * 8;
static double Row;

void SYNC_SetTempo(float beatsPerMinute, int32_t rowsPerBeat) {
    if (beatsPerMinute > 0 && rowsPerBeat > 0)
        RowsPerSecond = (double)beatsPerMinute / 60 * rowsPerBeat;
}

void SYNC_SetTime(float seconds) { Row = seconds * RowsPerSecond; }

double SYNC_Row(void) { return Row; }

double SYNC_RowTime(int32_t row) { return row / RowsPerSecond; }
