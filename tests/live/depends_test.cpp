// The compiler's dependency output read back: the files after the target's colon, across
// continued lines (the target alone on the first when its path is long), blanks escaped in
// names, a drive's colon in a name, the first rule alone.
#include "live/build.h"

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

// The compiler's log: its first error and the line after it; for a link that failed, the linker's
// own word (what is undefined or defined twice), not collect2's "ld returned 1".
TEST(Depends, TheFirstErrorNamesTheFault) {
    const char *const cases[][2] = {
        {"e.cpp: In function 'void VIS_Frame(uint8_t*, float)':\n"
         "e.cpp:9:5: error: 'x' was not declared in this scope\n    9 |     x = 1;\n",
         "e.cpp:9:5: error: 'x' was not declared in this scope\n    9 |     x = 1;"},
        {"/usr/bin/ld: /tmp/e.o: in function `VIS_Frame':\n"
         "e.cpp:(.text+0x5): undefined reference to `Nowhere()'\n"
         "collect2: error: ld returned 1 exit status\n",
         "/usr/bin/ld: /tmp/e.o: in function `VIS_Frame':\n"
         "e.cpp:(.text+0x5): undefined reference to `Nowhere()'"},
        {"C:/mingw/bin/../lib/gcc/x86_64-w64-mingw32/12/../../../../x86_64-w64-mingw32/bin/ld.exe: "
         "libgcc_eh.a(unwind-seh.o): multiple definition of `_Unwind_Resume'\r\n"
         "collect2.exe: error: ld returned 1 exit status\r\n",
         "C:/mingw/bin/../lib/gcc/x86_64-w64-mingw32/12/../../../../x86_64-w64-mingw32/bin/ld.exe: "
         "libgcc_eh.a(unwind-seh.o): multiple definition of `_Unwind_Resume'\n"
         "collect2.exe: error: ld returned 1 exit status"},
        {"x86_64-w64-mingw32-ld: cannot find -lnothing\ncollect2: error: ld returned 1 exit status\n",
         "x86_64-w64-mingw32-ld: cannot find -lnothing\ncollect2: error: ld returned 1 exit status"},
        {"collect2: error: ld returned 1 exit status\n", "collect2: error: ld returned 1 exit status"},
        {"a warning, and nothing failed\n", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LIV_FirstErrorOf(c[0]), c[1]) << c[0];
}
