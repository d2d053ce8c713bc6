// The demo's tracks saved as files where their base says, so that the next build carries them:
// every track tried, each failure named with its cause.
#include "live/carry.h"
#include "live/describe.h"
#include "live/sync.h"

#include "sync/tracks.h"

#include <algorithm>

int32_t LIV_SaveTracks(const std::string &root, std::string *said) {
    int32_t failed = 0;
    said->clear();
    for (int32_t i = 0; SYNC_TrackName(i); i++)
        failed += !SYNC_SaveTrackFile(root, SYNC_BaseName(), SYNC_TrackName(i), SYNC_Keys(i), said);
    return failed;
}

// Whether path is folder or lies under it.
static bool LIV_Under(const std::string &path, const std::string &folder) {
    return path == folder || (path.size() > folder.size() && path[folder.size()] == '/' &&
                              path.compare(0, folder.size(), folder) == 0);
}

std::string LIV_Uncarried(const LIV_EffectFile &effect, const std::string &root,
                          const std::string &base) {
    std::string files = root + "/" + base, folder = files.substr(0, files.rfind('/'));
    for (const std::string &item : effect.data)
        if (LIV_Under(folder, item))
            return "";
    std::string word = "the track files " + files + "_NAME.track are not in the DATA of " +
                       effect.name +
                       "'s add_effect line, so its program built will not play them: ";
    for (const std::string &item : effect.data) {
        bool isFolder =
            std::find(effect.files.begin(), effect.files.end(), item) == effect.files.end();
        if (isFolder && item != root && LIV_Under(item, root))
            return word + "SYNC_SetBase(\"" + item.substr(root.size() + 1) + "/" +
                   base.substr(base.rfind('/') + 1) + "\") keeps them in its DATA folder";
    }
    return word + "add their folder to its DATA, or set a SYNC_SetBase inside a folder of its DATA";
}
