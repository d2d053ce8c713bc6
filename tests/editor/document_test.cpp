// The editor's document: the public editors' XML read and written, bad documents refused with
// their line and reason, and track files read as a new document.
#include "editor/editor.h"

#include "data/data.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

std::vector<ED_Track> Sample(void) {
    return {
        {"cam:x", {{0, 1.0f, 1}, {8, 0.1f, 2}, {16, -3.4e38f, 0}, {2147483647, 1e-7f, 3}}},
        {"a \"quoted\" <name> & more", {{5, 0.25f, 0}}},
        {"empty", {}},
    };
}

void ExpectKeys(const std::vector<SyncKey> &got, const std::vector<SyncKey> &want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].row, want[i].row) << i;
        EXPECT_EQ(got[i].value, want[i].value) << i; // exactly: the float comes back
        EXPECT_EQ(got[i].type, want[i].type) << i;
    }
}

TEST(EditorDocument, SavedAndOpenedAgainIsEqual) {
    ED_NewDocument(12345);
    EdTracks = Sample();
    EdBookmarks = {3, 64};
    std::string text = ED_DocumentText(), why;
    ED_NewDocument(1);
    ASSERT_TRUE(ED_ParseDocument(text, "doc.rocket", &why)) << why;
    EXPECT_EQ(EdRows, 12345);
    EXPECT_EQ(EdBookmarks, (std::vector<int32_t>{3, 64}));
    std::vector<ED_Track> want = Sample();
    ASSERT_EQ(EdTracks.size(), want.size());
    for (size_t t = 0; t < want.size(); t++) {
        EXPECT_EQ(EdTracks[t].name, want[t].name);
        ExpectKeys(EdTracks[t].keys, want[t].keys);
    }
    EXPECT_EQ(ED_DocumentText(), text);
}

// Both public editors' forms: <sync rows> (the first editor's), and a root with <tracks endRow>
// and colours (the other's), with a comment and entities; unknown attributes are passed over.
TEST(EditorDocument, PublicEditorsDocumentsAreRead) {
    std::string why;
    std::ifstream in(FX_SOURCE_DIR "/tests/editor/public.rocket");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(ED_ParseDocument(text, "public.rocket", &why)) << why;
    EXPECT_EQ(EdRows, 2001);
    ASSERT_EQ(EdTracks.size(), 2u);
    EXPECT_EQ(EdTracks[0].name, "camera:rot.y");
    ExpectKeys(EdTracks[0].keys, {{0, 0.0f, 0}, {128, 1.5f, 1}, {256, -0.75f, 2}});
    EXPECT_EQ(EdTracks[1].name, "fade & <flash>");
    ExpectKeys(EdTracks[1].keys, {{64, 1.0f, 3}});

    ASSERT_TRUE(ED_ParseDocument("<?xml version=\"1.0\"?>\n<sync rows=\"77\"><tracks>"
                                 "<track name='a'><key row='1' value='2e3' interpolation='1'/>"
                                 "</track></tracks></sync>", "x", &why)) << why;
    EXPECT_EQ(EdRows, 77);
    ExpectKeys(EdTracks[0].keys, {{1, 2000.0f, 1}});
}

// A refusal names the file and the line and says what is wrong: in the editor's words where the
// meaning is wrong (a word of them checked), in the parser's where the XML is (some words).
TEST(EditorDocument, BadDocumentsAreRefusedWithLineAndReason) {
    struct Case {
        const char *text;
        const char *where;  // "doc:LINE"
        const char *reason; // a word of the editor's reason; null for the parser's
    } cases[] = {
        {"", "doc:1", "no elements"},
        {"<sync>\n<tracks>\n<track name=\"a\">\n<key row=\"x\" value=\"1\"/>", "doc:4",
         "not a row"},
        {"<sync><tracks><track name=\"a\">\n\n<key row=\"1\" value=\"abc\"/>", "doc:3",
         "not a number"},
        {"<sync><tracks><track name=\"a\"><key row=\"1\" value=\"1\" interpolation=\"4\"/>",
         "doc:1", "not 0 to 3"},
        {"<sync><tracks><track name=\"a\"><key row=\"1\" value=\"inf\"/>", "doc:1", "not a number"},
        {"<sync><tracks><track name=\"a\"><key row=\"5\" value=\"1\"/><key row=\"5\" value=\"2\"/>",
         "doc:1", "not after"},
        {"<sync><tracks><track name=\"a\"/><track name=\"a\"/></tracks></sync>", "doc:1",
         "second track"},
        {"<sync><tracks>\n<track/>", "doc:2", "without name"},
        {"<sync><key row=\"1\" value=\"1\"/></sync>", "doc:1", "outside a <track>"},
        {"<sync><tracks></sync>", "doc:1", nullptr},
        {"<sync rows=\"-3\"></sync>", "doc:1", "count of rows"},
        {"<sync>\n<tracks>\n", "doc:3", "element open"},
        {"<sync/><sync/>", "doc:1", "second root"},
        {"<sync><!-- never closed </sync>", "doc:1", nullptr},
        {"\xff\xfe<\x00s\x00", "doc:1", "not UTF-8"},
        {"<sync><tracks><track name=\"&#1;\"/>", "doc:1", "XML does not allow"},
        {"<sync><tracks><track name=\"&#xD800;\"/>", "doc:1", "XML does not allow"},
        {"<sync>\n<tracks><track name=\"a\x01\"/>", "doc:2", "XML does not allow"},
        {"<sync>\n\n<tracks><track name=\"caf\xc3\x28\"/>", "doc:3", "not UTF-8"},
        {"<sync/>\njunk", "doc:2", "text outside"},
        {"<sync><tracks><track name=\"a\"/>\n<key row=\"1\" value=\"1\"/>", "doc:2",
         "outside a <track>"},
        {"<sync><tracks>\n<track name=\"a\" name>", "doc:2", nullptr},
        {"<sync>\n<tracks/>\n</track></sync>", "doc:3", nullptr},
    };
    for (const Case &c : cases) {
        ED_NewDocument(9);
        EdTracks = Sample();
        std::string why;
        EXPECT_FALSE(ED_ParseDocument(c.text, "doc", &why)) << c.text;
        std::string prefix = std::string(c.where) + ": ";
        EXPECT_EQ(why.compare(0, prefix.size(), prefix), 0) << c.text << " -> " << why;
        EXPECT_GT(why.size(), prefix.size() + 8) << c.text << " -> " << why;
        if (c.reason) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
        }
        EXPECT_EQ(EdRows, 9) << "a refused document leaves the open one as it was";
        EXPECT_EQ(EdTracks.size(), 3u);
    }
}

// However deep a hostile document nests, it is read without running out of stack.
TEST(EditorDocument, ADeeplyNestedDocumentIsReadWithoutRecursion) {
    std::string text = "<sync>";
    for (int i = 0; i < 200000; i++)
        text += "<x>";
    for (int i = 0; i < 200000; i++)
        text += "</x>";
    std::string why;
    ASSERT_TRUE(ED_ParseDocument(text + "</sync>", "doc", &why)) << why;
    EXPECT_FALSE(ED_ParseDocument(text, "doc", &why));
    EXPECT_NE(why.find("element open"), std::string::npos) << why.substr(0, 200);
}

// Line ends and tabs in a name (written as character numbers) come back as they were; what the
// protocol may not bring in, a document may not hold.
TEST(EditorDocument, NamesWithLineEndsRoundTripAndUnwritableNamesAreKnown) {
    ED_NewDocument(9);
    EdTracks = {{"two\nlines\tand a tab\r", {{1, 2.0f, 0}}}};
    std::string text = ED_DocumentText(), why;
    ED_NewDocument(9);
    ASSERT_TRUE(ED_ParseDocument(text, "doc", &why)) << why << "\n" << text;
    ASSERT_EQ(EdTracks.size(), 1u);
    EXPECT_EQ(EdTracks[0].name, "two\nlines\tand a tab\r");
    struct Case {
        std::string name;
        bool writable;
    } cases[] = {{"cam:x", true}, {"caf\xc3\xa9", true}, {"", false}, {std::string("a\0b", 3), false},
                 {"a\nb", false}, {"\x7f", false}, {"\xc3\x28", false}, {"\xed\xa0\x80", false}};
    for (const Case &c : cases)
        EXPECT_EQ(ED_Writable(c.name), c.writable) << c.name;
}

TEST(EditorDocument, MissingFileIsNamedWithItsCause) {
    std::string why;
    EXPECT_FALSE(ED_ReadDocument("/nonexistent/doc.rocket", &why));
    EXPECT_NE(why.find("/nonexistent/doc.rocket: No such file"), std::string::npos) << why;
}

// Written beside and renamed over: a file that cannot be written leaves the old one whole.
TEST(EditorDocument, WriteReplacesWholeOrNotAtAll) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("edwrite" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "d.rocket").string(), why;
    ASSERT_TRUE(DATA_WriteBeside(path, "old", 0, &why)) << why;
    ASSERT_TRUE(DATA_WriteBeside(path, "new contents", 0, &why)) << why;
    std::ifstream in(path);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "new contents");
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
    EXPECT_FALSE(DATA_WriteBeside((dir / "no/such/d.rocket").string(), "x", 0, &why));
    EXPECT_NE(why.find("no/such/d.rocket"), std::string::npos) << why;
    EXPECT_FALSE(DATA_WriteBeside("/dev/null", "x", 0, &why)); // a device is not replaced by a file
    EXPECT_NE(why.find("not a plain file"), std::string::npos) << why;
    std::filesystem::remove_all(dir);
}

// A folder of track files as a new document: names from the files (escapes undone, folders),
// keys as a demo reads them.
TEST(EditorDocument, TrackFilesBecomeADocument) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("edtracks" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string base = (dir / "sync").string();
    auto write = [&](const char *name, std::vector<SyncKey> keys) {
        std::string path = SYNC_FileName(base.c_str(), name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        uint32_t count = (uint32_t)keys.size();
        out.write((const char *)&count, 4);
        for (const SyncKey &k : keys) {
            out.write((const char *)&k.row, 4);
            out.write((const char *)&k.value, 4);
            out.write((const char *)&k.type, 1);
        }
    };
    write("cam:x", {{0, 1.5f, 1}, {10, 2.5f, 0}});
    write("part/one", {{3, -1.0f, 2}});
    std::ofstream(dir / "other.track") << "not ours";
    ED_NewDocument(100);
    std::string said;
    EXPECT_EQ(ED_ReadTrackFiles(base, &said), 2) << said;
    ASSERT_EQ(EdTracks.size(), 2u);
    EXPECT_EQ(EdTracks[0].name, "cam:x");
    ExpectKeys(EdTracks[0].keys, {{0, 1.5f, 1}, {10, 2.5f, 0}});
    EXPECT_EQ(EdTracks[1].name, "part/one");
    ExpectKeys(EdTracks[1].keys, {{3, -1.0f, 2}});
    std::filesystem::remove_all(dir);
}

// What the editor's save writes beside the document is what a build and the editor read back,
// tracks in folders of their own made, a file that would lose keys kept beside.
TEST(EditorDocument, SavedTrackFilesReadBackAsTheDocument) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("edsave" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string base = (dir / "sync").string(), said;
    ED_NewDocument(100);
    EdTracks = Sample();
    EdTracks[2].name = "part/one"; // in a folder of its own
    EXPECT_EQ(ED_WriteTrackFiles(base, &said), 0) << said;
    std::vector<ED_Track> written = EdTracks;
    ED_NewDocument(100);
    EXPECT_EQ(ED_ReadTrackFiles(base, &said), 3) << said;
    ASSERT_EQ(EdTracks.size(), 3u);
    for (const ED_Track &want : written) {
        auto got = std::find_if(EdTracks.begin(), EdTracks.end(),
                                [&](const ED_Track &t) { return t.name == want.name; });
        ASSERT_NE(got, EdTracks.end()) << want.name;
        ExpectKeys(got->keys, want.keys);
    }
    EdTracks = {{"cam:x", {{0, 1.0f, 1}}}}; // fewer keys than its file
    said.clear();
    EXPECT_EQ(ED_WriteTrackFiles(base, &said), 0) << said;
    EXPECT_NE(said.find("the old file is kept"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::exists(SYNC_FileName(base.c_str(), "cam:x") + "~"));
    std::filesystem::remove_all(dir);
}

} // namespace
