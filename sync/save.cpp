// A track saved as a file where its base says, so that the next build carries it: written beside
// its place and renamed over it, the folders its name holds made, and a file that would lose keys
// kept beside the new one. The live host saves a demo's tracks so, and the sync editor its own.
#include "sync/tracks.h"

#include "data/data.h"

#include <stdio.h>

#include <filesystem>

// Makes the folders of path below root, one after another; 0 with the cause in *why where one
// cannot be.
static int SYNC_MakeFolders(const std::string &root, const std::string &path, std::string *why) {
    for (size_t at = path.find('/', root.size() + 1); at != std::string::npos;
         at = path.find('/', at + 1)) {
        std::string folder = path.substr(0, at);
        std::error_code error;
        if (std::filesystem::exists(folder, error)) {
            if (std::filesystem::is_directory(folder, error))
                continue;
            *why = "Not a directory";
            return 0;
        }
        if (!std::filesystem::create_directory(folder, error) && error) {
            *why = error.message();
            return 0;
        }
    }
    return 1;
}

// The key count a track file says it holds; -1 where there is no file.
static long SYNC_KeysIn(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    uint8_t b[4] = {0, 0, 0, 0};
    size_t got = fread(b, 1, 4, f);
    fclose(f);
    return got == 4 ? (long)((uint32_t)b[0] | b[1] << 8 | b[2] << 16 | (uint32_t)b[3] << 24) : 0;
}

int32_t SYNC_SaveTrackFile(const std::string &root, const std::string &base,
                           const std::string &name, const std::vector<SyncKey> &keys,
                           std::string *said) {
    std::string file = SYNC_FileName(base.c_str(), name.c_str());
    std::string path = root.empty() ? file : root + "/" + file;
    std::string bytes = SYNC_KeysBytes(keys), why, cause;
    long had = SYNC_KeysIn(path), now = (long)keys.size();
    if (!SYNC_MakeFolders(root, path, &cause)) {
        why = path + ": its folder cannot be made: " + cause;
    } else if (DATA_WriteBeside(path, bytes, had > now, &why)) {
        if (had > now)
            *said += path + ": had " + std::to_string(had) + " keys, now " +
                     std::to_string(now) + "; the old file is kept as " + path + "~\n";
        return 1;
    }
    *said += why + "\n";
    return 0;
}
