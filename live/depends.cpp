// What the compiler's dependency output says an effect was built from.
#include "live/build.h"

// The files a make rule names after its colon: separated by blanks, a blank in a name escaped
// with '\', lines continued by a '\' at their end. A drive's colon ("C:/") is part of a name.
std::vector<std::string> LIV_ReadDepends(const std::string &rule) {
    std::vector<std::string> files;
    std::string name;
    bool started = false;
    for (size_t i = 0; i < rule.size(); i++) {
        char c = rule[i];
        if (!started) {
            started = c == ':' && (i + 1 >= rule.size() || rule[i + 1] == ' ' ||
                                   rule[i + 1] == '\n' || rule[i + 1] == '\r');
            continue;
        }
        if (c == '\\' && i + 1 < rule.size() && (rule[i + 1] == ' ' || rule[i + 1] == '#')) {
            name += rule[++i];
        } else if (c == '\\' && i + 1 < rule.size() && (rule[i + 1] == '\n' || rule[i + 1] == '\r')) {
            i += rule.compare(i + 1, 2, "\r\n") == 0 ? 2 : 1; // the line goes on
            if (!name.empty())
                files.push_back(name);
            name.clear();
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!name.empty())
                files.push_back(name);
            name.clear();
            if (c == '\n')
                break; // the first rule alone: -MP's empty ones follow
        } else {
            name += c;
        }
    }
    if (!name.empty())
        files.push_back(name);
    return files;
}
