// The first line of a compiler's log that names the fault, for the terminal and the overlay.
#include "live/build.h"

#include <sstream>

// A line of the linker's own (ld, ld.exe, collect2 apart): it names what is undefined or defined
// twice, where collect2 only says that the linker failed.
static bool LIV_LinkerLine(const std::string &line) {
    size_t at = line.find("ld: ");
    if (at == std::string::npos)
        at = line.find("ld.exe: ");
    return at != std::string::npos && (at == 0 || line[at - 1] == '/' || line[at - 1] == '\\' ||
                                       line[at - 1] == '-');
}

std::string LIV_FirstErrorOf(const std::string &log) {
    std::istringstream in(log);
    std::string line, found, collect;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!found.empty())
            return found + "\n" + line; // the code it points at, or the linker's next word
        if (line.compare(0, 9, "collect2:") == 0)
            collect = collect.empty() ? line : collect;
        else if (line.find("error") != std::string::npos || LIV_LinkerLine(line))
            found = line;
    }
    return found.empty() ? collect : found;
}
