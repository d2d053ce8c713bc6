// Files the tools write (track files, the editor's documents): whole or not at all.
#include "data/data.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>

namespace fs = std::filesystem;

int32_t DATA_WriteBeside(const std::string &path, const std::string &bytes, int32_t keepOld,
                         std::string *why) {
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_regular_file(path, error)) {
        *why = path + ": not a plain file"; // a device or a folder is not replaced by a file
        return 0;
    }
    std::string partial = path + ".partial";
    errno = 0;
    FILE *f = fopen(partial.c_str(), "wb");
    bool ok = f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = f && fflush(f) == 0 && ok;
    int cause = errno;
    if (f && fclose(f) != 0 && ok)
        ok = false, cause = errno;
    std::string failed = strerror(cause ? cause : EIO);
    if (ok && keepOld)
        fs::rename(path, path + "~", error); // renamed over what is there, on Windows too
    if (ok && !error)
        fs::rename(partial, path, error);
    if (ok && error)
        ok = false, failed = error.message();
    if (!ok) {
        fs::remove(partial, error);
        *why = path + ": " + failed;
    }
    return ok;
}
