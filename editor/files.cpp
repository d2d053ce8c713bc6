// Tracks read from the track files a demo is built with.
#include "editor/editor.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The keys of a track file as a demo reads them (in row order, the last of a row), but those
// before row 0, which the grid does not have.
static bool ED_ReadKeys(const std::string &path, std::vector<SyncKey> *keys) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    SYNC_FileKeys((const uint8_t *)bytes.data(), bytes.size(), keys);
    SYNC_Tidy(keys);
    keys->erase(keys->begin(), std::find_if(keys->begin(), keys->end(),
                                            [](const SyncKey &k) { return k.row >= 0; }));
    return true;
}

int32_t ED_ReadTrackFile(const std::string &base, int32_t track) {
    if (base.empty() || track < 0 || track >= (int32_t)EdTracks.size())
        return 0;
    std::string path = SYNC_FileName(base.c_str(), EdTracks[track].name.c_str());
    return ED_ReadKeys(path, &EdTracks[track].keys) ? 1 : 0;
}

// A track's name from its file's path below the base's folder: the escapes undone.
static std::string ED_NameOf(const std::string &rest) {
    std::string name;
    for (size_t i = 0; i < rest.size(); i++) {
        if (rest[i] == '-' && i + 2 < rest.size() && isxdigit((unsigned char)rest[i + 1]) &&
            isxdigit((unsigned char)rest[i + 2])) {
            name += (char)std::stoi(rest.substr(i + 1, 2), nullptr, 16);
            i += 2;
        } else {
            name += rest[i];
        }
    }
    return name;
}

int32_t ED_ReadTrackFiles(const std::string &base, std::string *said) {
    fs::path folder = fs::path(base).parent_path();
    std::string prefix = fs::path(base).filename().string() + "_";
    std::error_code error;
    if (folder.empty())
        folder = ".";
    std::vector<std::string> names;
    // Only what starts with the base's name is looked into (a track's name may hold folders):
    // never the rest of a project, its build trees, or a link that loops.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                             error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code kind;
        std::string rest = it->path().lexically_relative(folder).generic_string();
        if (rest.compare(0, prefix.size(), prefix)) {
            if (it.depth() == 0)
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(kind) || rest.size() < prefix.size() + 7 ||
            rest.compare(rest.size() - 6, 6, ".track"))
            continue;
        names.push_back(ED_NameOf(rest.substr(prefix.size(), rest.size() - prefix.size() - 6)));
    }
    if (error)
        *said += folder.string() + ": " + error.message() + "\n";
    std::sort(names.begin(), names.end());
    int32_t read = 0;
    for (const std::string &name : names)
        read += ED_ReadTrackFile(base, ED_AddTrack(name));
    return read;
}

int32_t ED_WriteTrackFiles(const std::string &base, std::string *said) {
    int32_t failed = 0;
    for (const ED_Track &track : EdTracks)
        failed += !SYNC_SaveTrackFile("", base, track.name, track.keys, said);
    return failed;
}
