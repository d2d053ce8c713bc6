// The live host's reading of the build's descriptions of demos and effects: what the build writes
// is read whole, a copy with Windows' line ends the same, and anything else is refused with the
// file and the line.
#include "live/carry.h"
#include "live/describe.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

static const char Good[] = "name gallery\ntable /b/data/gallery_parts.cpp\nroot /src\n"
                           "music effect/tune.mod\nsync effect/sync\ntempo 125, 4\nsize 0, 0\n"
                           "part plasma /src/effect/plasma.cpp\npart fire /src/effect/fire.c\n";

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

// An effect's: paths with spaces whole, every DATA item and file in order.
TEST(EffectFile, WhatTheBuildWritesIsReadAndAnythingElseRefused) {
    LIV_EffectFile e;
    std::string why;
    ASSERT_TRUE(LIV_ReadEffectFile(Write("name zoomer\nsource /a b/zoomer.cpp\nroot /a b\n"
                                         "data /a b/zoomer\nfile /a b/zoomer/t 1.pcx\n"
                                         "file /a b/zoomer/sync_x.track\n"),
                                   &e, &why))
        << why;
    EXPECT_EQ(e.source, "/a b/zoomer.cpp");
    EXPECT_EQ(e.root, "/a b");
    EXPECT_EQ(e.data, std::vector<std::string>{"/a b/zoomer"});
    EXPECT_EQ(e.files,
              (std::vector<std::string>{"/a b/zoomer/t 1.pcx", "/a b/zoomer/sync_x.track"}));
    struct Case {
        std::string text, words;
    } cases[] = {
        {"name z\nsource /s.cpp\nroot /\n// Source: /s.cpp\n", ":4: no such key"},
        {"name z\nsource /s.cpp\nroot /\nfile\n", ":4: not a key"},
        {"name z\nroot /\n", "no effect, source or root"},
    };
    for (const Case &c : cases) {
        std::string path = Write(c.text);
        EXPECT_FALSE(LIV_ReadEffectFile(path, &e, &why)) << c.words;
        EXPECT_NE(why.find(path), std::string::npos) << why;
        EXPECT_NE(why.find(c.words), std::string::npos) << why;
    }
}

// Tracks saved where the effect's DATA does not reach are said, with the base that would reach.
TEST(EffectFile, TrackFilesOutsideTheDataAreSaidWithABaseInside) {
    LIV_EffectFile e;
    e.name = "z";
    e.source = "/p/effect/z.cpp";
    e.data = {"/p/effect/z", "/p/effect/z.pcx"};
    e.files = {"/p/effect/z.pcx", "/p/effect/z/sync_a.track"};
    struct Case {
        std::string base, words; // "" where the files are carried
    } cases[] = {
        {"effect/z/sync", ""},
        {"effect/z/deep/sync", ""},
        {"sync", "SYNC_SetBase(\"effect/z/sync\")"},
        {"effect/zz/tracks", "SYNC_SetBase(\"effect/z/tracks\")"}, // a name that only begins alike
        {"effect/sync", "/p/effect/sync_NAME.track are not in the DATA of z's"},
    };
    for (const Case &c : cases) {
        std::string said = LIV_Uncarried(e, "/p", c.base);
        if (c.words.empty())
            EXPECT_EQ(said, "") << c.base;
        else
            EXPECT_NE(said.find(c.words), std::string::npos) << c.base << ": " << said;
    }
    e.data = {"/p/effect/z.pcx"}; // a file alone: no folder to name
    EXPECT_NE(LIV_Uncarried(e, "/p", "sync").find("add their folder to its DATA"),
              std::string::npos);
}

// What the host is given, found: a name the build described, before a file of that name here;
// a path as it is; and for anything else, what to do.
TEST(Target, ANameIsFoundInWhatTheBuildWroteAndAPathAsItIs) {
    std::string root = testing::TempDir() + "target-" + std::to_string(getpid());
    std::string data = root + "/build/data";
    ASSERT_EQ(system(("mkdir -p '" + data + "' '" + root + "/src'").c_str()), 0);
    auto put = [](const std::string &path, const std::string &text) {
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    };
    put(root + "/src/zoomer.cpp", "");
    put(data + "/zoomer.files", "name zoomer\nsource " + root + "/src/zoomer.cpp\nroot " + root + "\n");
    put(data + "/gone.files", "name gone\nsource " + root + "/src/gone.cpp\nroot " + root + "\n");
    put(data + "/broken.files", "name broken\n");
    put(data + "/show.demo", Good);
    put(data + "/show.files", "name show\nsource " + root + "/src/zoomer.cpp\nroot " + root + "\n");
    struct Case {
        std::string given, path, words; // path "" where it is refused, with words
        bool demo;
    } cases[] = {
        {"zoomer", root + "/src/zoomer.cpp", "", false},
        {"show", data + "/show.demo", "", true}, // a demo's table has a description too
        {root + "/src/zoomer.cpp", root + "/src/zoomer.cpp", "", false},
        {data + "/show.demo", data + "/show.demo", "", true},
        {"gone", "", "is gone: build the project again", false},
        {"broken", "", "names no effect, source or root", false},
        {"nothing", "", "no effect or demo of that name built (" + data + ")", false},
        {root + "/src/nothing.cpp", "", "no such effect source", false},
    };
    for (const Case &c : cases) {
        LIV_Target t{};
        std::string why;
        bool found = LIV_FindTarget(c.given, data, &t, &why);
        ASSERT_EQ(found, !c.path.empty()) << c.given << ": " << why;
        if (found) {
            EXPECT_EQ(t.path, c.path) << c.given;
            EXPECT_EQ(t.demo, c.demo) << c.given;
        } else {
            EXPECT_NE(why.find(c.words), std::string::npos) << c.given << ": " << why;
        }
    }
    EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}
