// The compiler's dependency output read back: the files after the target's colon, across
// continued lines (the target alone on the first when its path is long), blanks escaped in
// names, a drive's colon in a name, the first rule alone.
#include "live/live.h"

#include <gtest/gtest.h>

struct DependsCase {
    const char *rule;
    std::vector<std::string> files;
};

TEST(Depends, ReadsTheFilesOfTheFirstRule) {
    const DependsCase cases[] = {
        {"e.so: e.cpp fxframe.h\n", {"e.cpp", "fxframe.h"}},
        {"/a/long/path/effect-1.so: \\\n /p/e.cpp /p/fxframe.h \\\n /p/tint.h\n",
         {"/p/e.cpp", "/p/fxframe.h", "/p/tint.h"}},
        {"C:/t/effect-1.dll: \\\r\n Z:/p/e.cpp Z:/p/a\\ b.h\r\n", {"Z:/p/e.cpp", "Z:/p/a b.h"}},
        {"e.so: e.cpp\\\n x.h\n", {"e.cpp", "x.h"}},
        {"e.so: e.cpp x.h\n\nx.h:\n", {"e.cpp", "x.h"}},
        {"e.so: e.cpp", {"e.cpp"}},
        {"", {}},
    };
    for (const DependsCase &c : cases)
        EXPECT_EQ(LIV_ReadDepends(c.rule), c.files) << c.rule;
}
