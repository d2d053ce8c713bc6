// The live host's save of the tracks: where the base says, folders made, every track tried and
// each failure named with its cause, a file that would lose keys kept, nothing outside the base's
// folder, and an old file left whole when its new one cannot be written.
#include "tests/core_test.h"

#include "live/sync.h"
#include "sync/sync.h"
#include "sync/tracks.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

class TracksTest : public CoreTest {
  protected:
    std::string root;
    void SetUp() override {
        CoreTest::SetUp();
        char name[] = "/tmp/tracks-XXXXXX";
        root = mkdtemp(name);
        root += "/effect"; // the project, inside a folder of the test's own
        mkdir(root.c_str(), 0777);
        SYNC_SetBase("fx/demo/sync");
        SyncTracks.clear();
    }
    void TearDown() override {
        std::string rm = "rm -rf '" + root.substr(0, root.rfind('/')) + "'";
        EXPECT_EQ(system(rm.c_str()), 0);
    }
    static int32_t Track(const char *name, int32_t keys) {
        int32_t t = SYNC_Track(name);
        for (int32_t i = 0; i < keys; i++)
            SYNC_SetKey(t, i * 4, (float)i, 1);
        return t;
    }
    std::string Path(const char *name) { return root + "/" + SYNC_FileName(SYNC_BaseName(), name); }
    static long Keys(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return in || !bytes.empty() ? (long)(bytes.size() - 4) / 9 : -1;
    }
    static bool Exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }
};

TEST_F(TracksTest, EveryTrackGoesWhereItsBaseSaysFoldersMade) {
    Track("plain", 2);
    Track("camera/pos.x", 3);
    Track("x/../../escaped", 1);
    std::string said;
    EXPECT_EQ(LIV_SaveTracks(root, &said), 0) << said;
    EXPECT_EQ(Keys(root + "/fx/demo/sync_plain.track"), 2);
    EXPECT_EQ(Keys(root + "/fx/demo/sync_camera/pos.x.track"), 3);
    EXPECT_EQ(Keys(Path("x/../../escaped")), 1);
    EXPECT_FALSE(Exists(root + "/fx/escaped.track"));
    EXPECT_FALSE(Exists(root + "/escaped.track"));
}

TEST_F(TracksTest, ATrackThatCannotBeWrittenIsNamedWithItsCauseAndTheOthersAreWritten) {
    Track("a", 1);
    Track("blocked/z", 1); // a file stands where its folder must be
    Track(std::string(300, 'n').c_str(), 1);
    Track("b", 1);
    mkdir((root + "/fx").c_str(), 0777);
    mkdir((root + "/fx/demo").c_str(), 0777);
    fclose(fopen((root + "/fx/demo/sync_blocked").c_str(), "w"));
    std::string said;
    EXPECT_EQ(LIV_SaveTracks(root, &said), 2);
    EXPECT_NE(said.find("sync_blocked/z.track: its folder cannot be made: Not a directory"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("File name too long"), std::string::npos) << said;
    EXPECT_EQ(Keys(Path("a")), 1);
    EXPECT_EQ(Keys(Path("b")), 1);
}

TEST_F(TracksTest, ASaveWithFewerKeysKeepsTheOldFileBeside) {
    Track("level", 5);
    std::string said;
    ASSERT_EQ(LIV_SaveTracks(root, &said), 0) << said;
    EXPECT_EQ(said, "");
    SYNC_ClearKeys(); // as a new editor's connection does
    SYNC_SetKey(SYNC_Track("level"), 0, 1.0f, 0);
    ASSERT_EQ(LIV_SaveTracks(root, &said), 0);
    EXPECT_EQ(Keys(Path("level")), 1);
    EXPECT_EQ(Keys(Path("level") + "~"), 5);
    EXPECT_NE(said.find("had 5 keys, now 1; the old file is kept as"), std::string::npos) << said;
}

// A full disk, as a file size limit gives it: the new file fails whole, the old stays as it was,
// the next track is still written.
TEST_F(TracksTest, AFileThatCannotBeWrittenWholeLeavesTheOldOne) {
    Track("big", 10);
    Track("small", 1);
    std::string said;
    ASSERT_EQ(LIV_SaveTracks(root, &said), 0) << said;
    Track("big", 3000); // 27 KB
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit before, limit = {4096, 4096};
    getrlimit(RLIMIT_FSIZE, &before);
    limit.rlim_max = before.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    int32_t failed = LIV_SaveTracks(root, &said);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(said.find("sync_big.track: File too large"), std::string::npos) << said;
    EXPECT_EQ(Keys(Path("big")), 10);
    EXPECT_EQ(Keys(Path("small")), 1);
    std::ostringstream left;
    left << "ls '" << root << "/fx/demo' | grep -c partial";
    FILE *p = popen(left.str().c_str(), "r");
    int partials = -1;
    EXPECT_EQ(fscanf(p, "%d", &partials), 1);
    pclose(p);
    EXPECT_EQ(partials, 0);
}
