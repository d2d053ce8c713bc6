// What the build writes for the live host, beside each program's table of files: NAME.files for
// every effect and demo (name, source, root, each DATA item and each file built in) and NAME.demo
// for a demo (name, table, root, music, sync, tempo, size, and a part line each). Both are one
// "key value" line each, read strictly by one reader: a line that is none of these means the
// file is not what the build wrote.
#include "live/carry.h"
#include "live/describe.h"

#include "data/data.h"
#include "fxframe.h"
#include "os/os.h"

#include <math.h>
#include <stdlib.h>

#include <fstream>
#include <functional>

// A number of the kinds a description holds, the whole text of it: false for anything else.
static bool LIV_Float(const std::string &text, float *out) {
    double v;
    if (!DATA_Real(text.c_str(), -1e6, 1e6, &v))
        return false;
    *out = (float)v;
    return true;
}

static bool LIV_Int(const std::string &text, int32_t *out) {
    int64_t v;
    if (!DATA_Integer(text.c_str(), 0, 1000000, &v))
        return false;
    *out = (int32_t)v;
    return true;
}

// "A, B": the two halves, each without the spaces around it.
static bool LIV_Pair(const std::string &value, std::string *a, std::string *b) {
    size_t comma = value.find(',');
    if (comma == std::string::npos)
        return false;
    *a = value.substr(0, comma);
    *b = value.substr(comma + 1);
    while (!b->empty() && (*b)[0] == ' ')
        b->erase(0, 1);
    return true;
}

// One line of a demo's description: "" when it is good, else what is wrong with it.
static std::string LIV_DemoLine(const std::string &key, const std::string &value, LIV_DemoFile *d) {
    std::string a, b;
    if (key == "name" || key == "table" || key == "root" || key == "music" || key == "sync") {
        std::string *field = key == "name"    ? &d->name
                             : key == "table" ? &d->table
                             : key == "root"  ? &d->root
                             : key == "music" ? &d->music
                                              : &d->sync;
        *field = value;
    } else if (key == "tempo") {
        if (!LIV_Pair(value, &a, &b) || !LIV_Float(a, &d->beatsPerMinute) ||
            !LIV_Int(b, &d->rowsPerBeat) || d->beatsPerMinute < 0 ||
            (d->beatsPerMinute == 0) != (d->rowsPerBeat == 0))
            return "the tempo is \"" + value +
                   "\": beats a minute and rows a beat, both above 0 (or both 0)";
    } else if (key == "size") {
        if (!LIV_Pair(value, &a, &b) || !LIV_Int(a, &d->width) || !LIV_Int(b, &d->height) ||
            d->width > VIS_MAX_SIDE || d->height > VIS_MAX_SIDE ||
            (d->width == 0) != (d->height == 0))
            return "the size is \"" + value + "\": a width and a height within 1..4096 (or both 0)";
    } else if (key == "part") {
        size_t at = value.find(' ');
        if (at == std::string::npos || at == 0 || at + 1 >= value.size())
            return "a part needs its name and its source";
        d->parts.push_back({value.substr(0, at), value.substr(at + 1)});
    } else {
        return "no such key \"" + key.substr(0, 40) + "\"";
    }
    return "";
}

// Each line of path as a key and its value to take, which says "" or what is wrong with it: false
// with "FILE:LINE: what is wrong" at the first line that is not good.
static bool
LIV_ReadKeys(const std::string &path,
             const std::function<std::string(const std::string &, const std::string &)> &take,
             std::string *why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = path + ": cannot be read";
        return false;
    }
    std::string line, wrong;
    for (int number = 1; std::getline(in, line); number++) {
        if (!line.empty() && line.back() == '\r') // a copy made on Windows
            line.pop_back();
        size_t space = line.find(' ');
        if (line.find('\0') != std::string::npos)
            wrong = "not text";
        else if (line.empty())
            wrong = "a blank line";
        else if (space == std::string::npos || space == 0 || space + 1 >= line.size())
            wrong = "not a key and its value: \"" + line.substr(0, 40) + "\"";
        else
            wrong = take(line.substr(0, space), line.substr(space + 1));
        if (!wrong.empty()) {
            *why = path + ":" + std::to_string(number) + ": " + wrong;
            return false;
        }
    }
    return true;
}

bool LIV_ReadDemoFile(const std::string &path, LIV_DemoFile *d, std::string *why) {
    *d = LIV_DemoFile{};
    auto take = [d](const std::string &key, const std::string &value) {
        return LIV_DemoLine(key, value, d);
    };
    if (!LIV_ReadKeys(path, take, why))
        return false;
    if (d->parts.empty() || d->table.empty()) {
        *why = path + " names no parts or no table: build the project again";
        return false;
    }
    return true;
}

static std::string LIV_EffectLine(const std::string &key, const std::string &value,
                                  LIV_EffectFile *e) {
    if (key == "name" || key == "source" || key == "root")
        (key == "name" ? e->name : key == "source" ? e->source : e->root) = value;
    else if (key == "data" || key == "file")
        (key == "data" ? e->data : e->files).push_back(value);
    else
        return "no such key \"" + key.substr(0, 40) + "\"";
    return "";
}

bool LIV_ReadEffectFile(const std::string &path, LIV_EffectFile *e, std::string *why) {
    *e = LIV_EffectFile{};
    auto take = [e](const std::string &key, const std::string &value) {
        return LIV_EffectLine(key, value, e);
    };
    if (!LIV_ReadKeys(path, take, why))
        return false;
    if (e->name.empty() || e->source.empty() || e->root.empty()) {
        *why = path + " names no effect, source or root: build the project again";
        return false;
    }
    e->path = path;
    return true;
}

bool LIV_FindTarget(const std::string &given, const std::string &data, LIV_Target *found,
                    std::string *why) {
    bool bare = given.find_first_of("/\\") == std::string::npos;
    std::string demo = bare && !data.empty() ? OS_FullPath(data + "/" + given + ".demo") : "";
    std::string described = bare && !data.empty() ? OS_FullPath(data + "/" + given + ".files") : "";
    if (!demo.empty()) {
        *found = {demo, true};
        return true;
    }
    if (!described.empty()) {
        LIV_EffectFile e;
        if (!LIV_ReadEffectFile(described, &e, why))
            return false;
        if (OS_FullPath(e.source).empty()) {
            *why = given + ": its source " + e.source + " is gone: build the project again";
            return false;
        }
        *found = {OS_FullPath(e.source), false};
        return true;
    }
    std::string path = OS_FullPath(given);
    if (path.empty()) {
        *why = given + ": no such effect source, and no effect or demo of that name built" +
               (data.empty() ? "" : " (" + data + ")");
        return false;
    }
    *found = {path, path.size() > 5 && !path.compare(path.size() - 5, 5, ".demo")};
    return true;
}
