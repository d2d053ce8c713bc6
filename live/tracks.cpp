// The demo's tracks saved as files where their base says, so that the next build carries them:
// every track tried, each failure named with its cause.
#include "live/live.h"

#include "sync/tracks.h"

int32_t LIV_SaveTracks(const std::string &root, std::string *said) {
    int32_t failed = 0;
    said->clear();
    for (int32_t i = 0; SYNC_TrackName(i); i++)
        failed += !SYNC_SaveTrackFile(root, SYNC_BaseName(), SYNC_TrackName(i), SYNC_Keys(i), said);
    return failed;
}
