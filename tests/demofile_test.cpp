// The live host's reading of a demo's description: what the build writes is read whole, a copy
// with Windows' line ends the same, and anything else is refused with the file and the line.
#include "live/live.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

// Holds every key the host reads, with two parts. Each line ends in a single '\n', which the
// line-end loop below turns into "\r\n", so the last part's path is where a leftover '\r' would
// show.
static const char Good[] = "name gallery\ntable /b/data/gallery_parts.cpp\nroot /src\n"
                           "music effect/tune.mod\nsync effect/sync\ntempo 125, 4\nsize 0, 0\n"
                           "part plasma /src/effect/plasma.cpp\npart fire /src/effect/fire.c\n";

// Writes the bytes as given, in binary mode, so a '\r' reaches the reader unchanged. Every call in
// one process reuses the same path and overwrites it, which is why each case is read before the
// next one is written.
static std::string Write(const std::string &text) {
    // Each test process a file of its own: the tests run side by side.
    std::string path = testing::TempDir() + "described-" + std::to_string(getpid()) + ".demo";
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return path;
}

TEST(DemoFile, WhatTheBuildWritesIsReadWholeWithEitherLineEnd) {
    for (bool crlf : {false, true}) {
        std::string text = Good;
        // Searching on from at + 2 skips the '\n' that the insert just pushed one place right. For
        // example, "a\nb\n" becomes "a\r\nb\n", and the next search, from 3, finds the '\n' at 4.
        if (crlf)
            for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                text.insert(at, "\r");
        LIV_DemoFile d;
        std::string why;
        ASSERT_TRUE(LIV_ReadDemoFile(Write(text), &d, &why)) << why;
        EXPECT_EQ(d.name, "gallery");
        EXPECT_EQ(d.table, "/b/data/gallery_parts.cpp");
        EXPECT_EQ(d.music, "effect/tune.mod");
        EXPECT_EQ(d.beatsPerMinute, 125);
        EXPECT_EQ(d.rowsPerBeat, 4);
        ASSERT_EQ(d.parts.size(), 2u);
        EXPECT_EQ(d.parts[1].second, "/src/effect/fire.c") << "no \\r left at the end";
    }
}

TEST(DemoFile, AnythingElseIsRefusedWithTheFileAndTheLine) {
    // The text of a case is a std::string so that a length can be given: 17 keeps the '\0' and the
    // bytes after it, which a C string would cut off.
    struct Case {
        std::string text, line, words;
    } cases[] = {
        {"name a\n\npart p /x.cpp\n", ":2: ", "blank"},
        {"name a\noops\n", ":2: ", "not a key"},
        {"name a\ntable t\nwhat ever\n", ":3: ", "no such key"},
        {std::string("name a\n\x01\x02\0\xff garbage\n", 17), ":2: ", "not text"},
        {"tempo inf, 4\n", ":1: ", "tempo"},
        {"tempo 1e38, 2147483647\n", ":1: ", "tempo"},
        {"tempo nan, 4\n", ":1: ", "tempo"},
        {"tempo -125, 4\n", ":1: ", "tempo"},
        {"tempo 125\n", ":1: ", "tempo"},
        {"size 100000, 100000\n", ":1: ", "size"},
        {"size 320, 0\n", ":1: ", "size"},
        {"part plasma\n", ":1: ", "part"},
        {"name a\n", "", "no parts"},
    };
    // rfind(path, 0) is 0 only when the message starts with the path. For "no parts" the expected
    // line is empty, which find matches anywhere, so no line number is required there.
    for (const Case &c : cases) {
        LIV_DemoFile d;
        std::string why, path = Write(c.text);
        EXPECT_FALSE(LIV_ReadDemoFile(path, &d, &why)) << c.words;
        EXPECT_EQ(why.rfind(path, 0), 0u) << why;
        EXPECT_NE(why.find(c.line), std::string::npos) << why;
        EXPECT_NE(why.find(c.words), std::string::npos) << why;
    }
    LIV_DemoFile d;
    std::string why;
    EXPECT_FALSE(LIV_ReadDemoFile(testing::TempDir() + "no-such.demo", &d, &why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos);
}
