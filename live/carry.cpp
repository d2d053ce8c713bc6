// Files carried by an effect that no build made a table for (fxlive --data): read from disk into
// a table of the host's own, named as add_effect's DATA names them from a CMakeLists.txt beside
// the source; and an effect's DATA whose folders changed since its build made its table. Read
// again at each build, so a saved texture, or one added, reaches the new effect.
#include "live/carry.h"
#include "live/describe.h"
#include "live/tools.h"

#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct Table {
    std::vector<std::string> names, bytes;
    std::vector<DataFile> files;
};
std::list<Table> tables; // every table an effect may still point into; the same bytes, one table
} // namespace

// What the tools keep beside data is not data (cmake/carry.cmake, the build's rule too).
static bool LIV_NotData(const std::string &path) {
    std::istringstream endings(FX_DATA_KEPT_ENDINGS);
    for (std::string end; endings >> end;)
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

// Every file an item names: itself, or each file under a folder, in order.
std::vector<std::string> LIV_CarriedFiles(const std::vector<std::string> &items) {
    std::vector<std::string> files;
    for (const std::string &item : items) {
        std::error_code error;
        if (!fs::is_directory(item, error)) {
            files.push_back(item);
            continue;
        }
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(item, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error) && !LIV_NotData(it->path().generic_string()))
                found.push_back(it->path().generic_string());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

std::vector<std::string> LIV_CarriedNow(void) { return LIV_CarriedFiles(LIV_Tools().carried); }

bool LIV_ReadCarried(const DataFile **files, int32_t *count, std::string *why) {
    return LIV_ReadTable(LIV_CarriedNow(), LIV_Tools().carriedBase, files, count, why);
}

std::vector<std::string> LIV_DataNow(const LIV_EffectFile &e) { return LIV_CarriedFiles(e.data); }

bool LIV_FreshData(const std::string &source, const DataFile **files, int32_t *count) {
    static std::string told;
    LIV_EffectFile e;
    if (!LIV_Describe(source, &e, true))
        return false;
    std::vector<std::string> now = LIV_DataNow(e);
    std::string why, word = "live: " + e.name + "'s DATA holds " + std::to_string(now.size()) +
                            " files, its table " + std::to_string(e.files.size()) +
                            ": the files read from disk; re-run the build to carry them into "
                            "its program";
    bool stale = now != e.files, tableless = !*files && !now.empty();
    if ((!stale && !tableless) || !LIV_ReadTable(now, e.root, files, count, &why))
        return false;
    if (stale && word != told)
        fprintf(stderr, "%s\n", (told = word).c_str());
    return true;
}

bool LIV_ReadTable(const std::vector<std::string> &paths, const std::string &base,
                   const DataFile **files, int32_t *count, std::string *why) {
    Table table;
    for (const std::string &path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        if (!(in && bytes << in.rdbuf()) && !in.eof()) {
            *why = path + ": cannot be read";
            return false;
        }
        std::error_code error;
        fs::path name = fs::relative(path, base, error);
        table.names.push_back(error || name.empty() ? fs::path(path).filename().generic_string()
                                                    : name.generic_string());
        table.bytes.push_back(bytes.str() + '\0'); // a byte past the end, as the build's tables
    }
    if (tables.empty() || tables.back().bytes != table.bytes || tables.back().names != table.names) {
        tables.push_back(std::move(table));
        Table &kept = tables.back();
        for (size_t i = 0; i < kept.names.size(); i++) {
            const uint8_t *start = (const uint8_t *)kept.bytes[i].data();
            kept.files.push_back({kept.names[i].c_str(), start, start + kept.bytes[i].size() - 1});
        }
    }
    *files = tables.back().files.empty() ? NULL : tables.back().files.data();
    *count = (int32_t)tables.back().files.size();
    return true;
}
