// C compiled into the live host's memory: names it lacks come from the host, its initialisers
// wait for the load, and a refusal says where.
#include "os/os.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>

extern "C" int32_t MemoryHostValue(void) { return 41; } // exported, as the live host's names are

static std::string Write(const char *name, const char *text) {
    std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

static const char Effect[] =
    "int MemoryHostValue(void);\n"
    "static int Started;\n"
    "__attribute__((constructor)) static void Start(void) { Started = 1; }\n"
    "int Answer(void) { return MemoryHostValue() + Started; }\n";

TEST(MemoryCompiler, HostNamesResolveAndInitialisersRunAtLoad) {
    std::string why;
    void *made = OS_CompileInMemory({Write("answer.c", Effect)}, {}, &why);
    ASSERT_NE(made, nullptr) << why;
    int (*answer)(void) = (int (*)(void))OS_Symbol(made, "Answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 41) << "an initialiser ran before the load";
    void *library = OS_LoadCompiled(made);
    EXPECT_EQ(answer(), 42) << "the initialiser did not run at the load";
    EXPECT_EQ(OS_Symbol(library, "NoSuchName"), nullptr);
    OS_FreeLibrary(library);
}

TEST(MemoryCompiler, RefusalNamesFileAndLine) {
    std::string why;
    std::string path = Write("broken.c", "int ok(void) { return 1; }\nint bad(void) { return nowhere; }\nint more;\n");
    EXPECT_EQ(OS_CompileInMemory({path}, {}, &why), nullptr);
    EXPECT_NE(why.find("broken.c:2:"), std::string::npos) << why;
    EXPECT_EQ(OS_CompileInMemory({Write("wide.c", "unsigned __int128 w;\n")}, {}, &why), nullptr);
    EXPECT_FALSE(why.empty());
}

// A warning changes what the code means to TinyCC (a function not declared returns an int, its
// float taken for one): refused, so that the optimising compiler builds it instead.
TEST(MemoryCompiler, AWarningIsARefusal) {
    std::string why;
    std::string path = Write("implicit.c", "float Wave(float x) { return sinf(x); }\n");
    EXPECT_EQ(OS_CompileInMemory({path}, {}, &why), nullptr);
    EXPECT_NE(why.find("implicit declaration"), std::string::npos) << why;
}

TEST(MemoryCompiler, NeverLoadedIsFreedAndIncludesAreSearched) {
    std::string why;
    Write("memory-value.h", "#define VALUE 7\n");
    void *made = OS_CompileInMemory(
        {Write("value.c", "#include \"memory-value.h\"\nint Value(void) { return VALUE; }\n")},
        {testing::TempDir()}, &why);
    ASSERT_NE(made, nullptr) << why;
    EXPECT_EQ(((int (*)(void))OS_Symbol(made, "Value"))(), 7);
    OS_FreeLibrary(made); // never loaded
}
