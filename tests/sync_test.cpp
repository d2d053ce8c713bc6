// Sync tracks: values between keys, track files' names and bytes, tracks read from the program's
// data, and a conversation with an editor, whole and one byte at a time.
#include "tests/core_test.h"

#include "data/data.h"
#include "sync/sync.h"
#include "sync/wire.h"

#include <math.h>

// The bytes an editor sends: big-endian numbers.
static std::string Be32(uint32_t v) {
    return std::string{(char)(v >> 24), (char)(v >> 16 & 255), (char)(v >> 8 & 255),
                       (char)(v & 255)};
}
static std::string SetKey(uint32_t track, uint32_t row, float value, uint8_t type) {
    uint32_t bits;
    memcpy(&bits, &value, 4);
    return std::string(1, '\0') + Be32(track) + Be32(row) + Be32(bits) + std::string(1, (char)type);
}
static std::string DeleteKey(uint32_t track, uint32_t row) {
    return std::string(1, '\1') + Be32(track) + Be32(row);
}
static std::string GoTo(uint32_t row) { return std::string(1, '\3') + Be32(row); }
static std::string Pause(bool paused) { return std::string{'\4', (char)paused}; }
static std::string AskTrack(const std::string &name) {
    return std::string(1, '\2') + Be32((uint32_t)name.size()) + name;
}

static std::vector<std::string> said;
static void Paused(int32_t p) { said.push_back(p ? "pause" : "play"); }
static void WentTo(int32_t row) { said.push_back("row " + std::to_string(row)); }
static void Saved(void) { said.push_back("save"); }

class SyncTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        said.clear();
        SyncPauseHook = Paused;
        SyncRowHook = WentTo;
        SyncSaveHook = Saved;
        SYNC_SetTempo(120, 8); // 16 rows a second
        SYNC_SetBase("sync");
    }
    // The value at a row: the time of that row at 16 rows a second.
    static float At(int32_t track, double row) {
        SYNC_SetTime((float)(row / 16));
        return SYNC_Get(track);
    }
    static bool Hear(const std::string &bytes) {
        return SYNC_Hear((const uint8_t *)bytes.data(), (int32_t)bytes.size()) != 0;
    }
};

struct Between {
    int type;
    double row;
    float value;
};

class InterpolationTest : public SyncTest, public ::testing::WithParamInterface<Between> {};

// Keys of 10 at row 4 and 30 at row 8: t is (row - 4) / 4 between them.
TEST_P(InterpolationTest, FromAKeyToTheNext) {
    int32_t t = SYNC_Track(("table" + std::to_string(GetParam().type)).c_str());
    SYNC_SetKey(t, 4, 10.0f, GetParam().type);
    SYNC_SetKey(t, 8, 30.0f, 0);
    EXPECT_NEAR(At(t, GetParam().row), GetParam().value, 1e-4) << "type " << GetParam().type;
}

INSTANTIATE_TEST_SUITE_P(
    Types, InterpolationTest,
    ::testing::Values(Between{0, 6.0, 10.0f}, Between{0, 7.99, 10.0f}, // step
                      Between{1, 5.0, 15.0f}, Between{1, 7.0, 25.0f},  // linear
                      Between{2, 5.0, 10.0f + 20 * 0.15625f},          // smooth: t^2 (3 - 2t)
                      Between{2, 6.0, 20.0f}, Between{3, 5.0, 10.0f + 20 * 0.0625f}, // ramp: t^2
                      Between{3, 6.0, 15.0f}, Between{1, 0.0, 10.0f},
                      Between{1, 100.0, 30.0f}, // the edges hold
                      Between{1, 8.0, 30.0f}, Between{1, 4.0, 10.0f}));

// Keys at the two ends of the rows a track can hold: the value between them, no overflow.
TEST_F(SyncTest, KeysAtTheFarthestRowsGiveTheValueBetween) {
    int32_t t = SYNC_Track("far");
    SYNC_SetKey(t, INT32_MIN, 0.0f, 1);
    SYNC_SetKey(t, INT32_MAX, 100.0f, 0);
    EXPECT_NEAR(At(t, 0.0), 50.0f, 0.01f);
    EXPECT_NEAR(At(t, -1e9), 50.0f - 1e9f * 100 / 4294967295.0f, 0.01f);
}

TEST_F(SyncTest, TracksWithoutKeysAndNumbersThatAreNoTrackGiveNothing) {
    int32_t empty = SYNC_Track("empty");
    EXPECT_EQ(At(empty, 3), 0.0f);
    EXPECT_EQ(At(-1, 3), 0.0f);
    EXPECT_EQ(At(empty + 100, 3), 0.0f);
    EXPECT_EQ(SYNC_Track("empty"), empty); // the same name, the same track
}

TEST_F(SyncTest, TheRowFollowsTheTempo) {
    SYNC_SetTempo(150, 4); // 10 rows a second
    SYNC_SetTime(2.5f);
    EXPECT_DOUBLE_EQ(SYNC_Row(), 25.0);
}

TEST_F(SyncTest, FileNamesEncodeWhatIsNotPlain) {
    EXPECT_EQ(SYNC_FileName("sync", "camera:rot.y"), "sync_camera-3Arot.y.track");
    EXPECT_EQ(SYNC_FileName("fx/demo", "a b/c_d#"), "fx/demo_a-20b/c_d-23.track");
    EXPECT_EQ(SYNC_FileName("sync", "\xC3\xA9"), "sync_-C3-A9.track");
    // Folders of dots would lead out of the base's folder: their dots are written out.
    EXPECT_EQ(SYNC_FileName("sync", "x/../../escaped"), "sync_x/-2E-2E/-2E-2E/escaped.track");
    EXPECT_EQ(SYNC_FileName("sync", "../up"), "sync_-2E-2E/up.track");
    EXPECT_EQ(SYNC_FileName("sync", "a/./b"), "sync_a/-2E/b.track");
    EXPECT_EQ(SYNC_FileName("sync", "a/.hidden/...x/rot.y"), "sync_a/.hidden/...x/rot.y.track");
}

TEST_F(SyncTest, ATrackFileHoldsItsKeysLittleEndian) {
    int32_t t = SYNC_Track("two keys");
    SYNC_SetKey(t, 300, 1.5f, 2);
    SYNC_SetKey(t, 1, -2.0f, 1);
    std::string bytes = SYNC_FileBytes(t);
    const char expected[] = "\x02\x00\x00\x00" // two keys
                            "\x01\x00\x00\x00"
                            "\x00\x00\x00\xC0"
                            "\x01" // row 1, -2.0, linear
                            "\x2C\x01\x00\x00"
                            "\x00\x00\xC0\x3F"
                            "\x02"; // row 300, 1.5, smooth
    EXPECT_EQ(bytes, std::string(expected, sizeof expected - 1));
}

// Keys come in any order (a file, an editor's stream): they are read in row order, and of keys
// given for one row the last holds.
TEST_F(SyncTest, KeysInAnyOrderAreReadInRowOrderAndTheLastForARowHolds) {
    int32_t t = SYNC_Track("any order");
    SYNC_SetKey(t, 8, 30.0f, 0);
    SYNC_SetKey(t, 4, 10.0f, 1);
    SYNC_SetKey(t, 8, 50.0f, 0);
    SYNC_SetKey(t, 2, 0.0f, 1);
    SYNC_SetKey(t, 4, 20.0f, 1);
    EXPECT_FLOAT_EQ(At(t, 3), 10.0f);
    EXPECT_FLOAT_EQ(At(t, 6), 35.0f);
    EXPECT_FLOAT_EQ(At(t, 9), 50.0f);
    SYNC_SetKey(t, 1, -10.0f, 0); // out of order again, after a read
    SYNC_DeleteKey(t, 4);
    EXPECT_FLOAT_EQ(At(t, 5), 25.0f);
    EXPECT_FLOAT_EQ(At(t, 1.5), -10.0f);
    EXPECT_EQ(SYNC_FileBytes(t).size(), 4u + 3 * 9);
}

// A track file of 300,000 keys written in descending rows is read whole, in row order.
TEST_F(SyncTest, AFileOfManyKeysInDescendingRowsIsReadInOrder) {
    const int32_t count = 300000;
    std::string file(4 + 9 * (size_t)count, '\0');
    memcpy(&file[0], &count, 4);
    for (int32_t i = 0; i < count; i++) {
        int32_t row = count - 1 - i;
        float value = (float)row * 2;
        memcpy(&file[4 + 9 * (size_t)i], &row, 4);
        memcpy(&file[8 + 9 * (size_t)i], &value, 4);
        file[12 + 9 * (size_t)i] = 1;
    }
    DataFile files[] = {{"sync_many.track", (const uint8_t *)file.data(),
                         (const uint8_t *)file.data() + file.size()}};
    DATA_SetFiles(files, 1);
    int32_t t = SYNC_Track("many");
    EXPECT_FLOAT_EQ(At(t, 1000.5), 2001.0f);
    EXPECT_FLOAT_EQ(At(t, 299998.25), 599996.5f);
    EXPECT_EQ(SYNC_FileBytes(t).size(), file.size());
    DATA_SetFiles(NULL, 0);
}

TEST_F(SyncTest, TracksAreReadFromTheProgramsData) {
    int32_t source = SYNC_Track("source");
    SYNC_SetKey(source, 0, 1.0f, 1);
    SYNC_SetKey(source, 16, 3.0f, 0);
    std::string bytes = SYNC_FileBytes(source), cut = bytes.substr(0, bytes.size() - 3);
    DataFile files[] = {{"fx/sync_camera-3Arot.y.track", (const uint8_t *)bytes.data(),
                         (const uint8_t *)bytes.data() + bytes.size()},
                        {"fx/sync_cut.track", (const uint8_t *)cut.data(),
                         (const uint8_t *)cut.data() + cut.size()}};
    DATA_SetFiles(files, 2);
    SYNC_SetBase("fx/sync");
    int32_t t = SYNC_Track("camera:rot.y");
    EXPECT_FLOAT_EQ(At(t, 8), 2.0f);
    testing::internal::CaptureStderr();
    EXPECT_FLOAT_EQ(At(SYNC_Track("cut"), 30), 1.0f); // the whole first key, not the second
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "fx/sync_cut.track says 2 keys but holds 1: it was cut short"),
              std::string::npos);
    // A track with no file and no key reads 0, said once; one given a key says nothing, nor one
    // that may go without (a demo's own).
    testing::internal::CaptureStderr();
    int32_t missing = SYNC_Track("no file"), keyed = SYNC_Track("keyed later");
    int32_t optional = SYNC_Track("optional");
    SYNC_Optional(optional);
    EXPECT_FLOAT_EQ(At(optional, 8), 0.0f);
    EXPECT_FLOAT_EQ(At(missing, 8), 0.0f);
    EXPECT_FLOAT_EQ(At(missing, 9), 0.0f);
    SYNC_SetKey(keyed, 0, 4.0f, 0);
    EXPECT_FLOAT_EQ(At(keyed, 9), 4.0f);
    std::string said = testing::internal::GetCapturedStderr();
    size_t first = said.find("the track \"no file\" has no file (fx/sync_no-20file.track");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("it reads 0", said.find("it reads 0") + 1), std::string::npos)
        << "said more than once: " << said;
    EXPECT_EQ(said.find("keyed later"), std::string::npos) << said;
    EXPECT_EQ(said.find("optional"), std::string::npos) << said;
    DATA_SetFiles(NULL, 0);
}

// One conversation, heard whole and heard a byte at a time.
class ConversationTest : public SyncTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConversationTest, KeysRowsPauseAndSave) {
    int32_t a = SYNC_Track("a"), b = SYNC_Track("b");
    SYNC_SetKey(a, 0, 99.0f, 0); // from a file: an editor's keys replace them
    SYNC_Connected();
    EXPECT_EQ(SyncOutgoing, AskTrack("a") + AskTrack("b"));
    EXPECT_EQ(At(a, 0), 0.0f);
    std::string talk = Pause(true) + GoTo(32) + SetKey(0, 0, 1.0f, 1) + SetKey(0, 16, 5.0f, 0) +
                       SetKey(1, 4, 7.0f, 0) + DeleteKey(1, 4) + Pause(false) + "\5";
    for (size_t at = 0; at < talk.size(); at += GetParam())
        ASSERT_TRUE(Hear(talk.substr(at, GetParam())));
    EXPECT_EQ(said, (std::vector<std::string>{"pause", "row 32", "play", "save"}));
    EXPECT_FLOAT_EQ(At(a, 8), 3.0f);
    EXPECT_FLOAT_EQ(At(b, 8), 0.0f);
    // A track made while talking is asked for at once, after the others.
    SyncOutgoing.clear();
    SYNC_Track("c");
    EXPECT_EQ(SyncOutgoing, AskTrack("c"));
}

INSTANTIATE_TEST_SUITE_P(Pieces, ConversationTest, ::testing::Values(1000, 1, 3));

TEST_F(SyncTest, AnUnknownCommandEndsTheConversation) {
    SYNC_Connected();
    EXPECT_TRUE(Hear(Pause(true)));
    EXPECT_FALSE(Hear(std::string(1, '\x09')));
    SYNC_Connected(); // a new one starts with nothing of the old
    EXPECT_TRUE(Hear(GoTo(3)));
    EXPECT_EQ(said.back(), "row 3");
}

// Each side reads only what the other sends: the lengths of whole, partial and unknown commands.
TEST(SyncWire, CommandsAreMeasuredAsTheirSenderSendsThem) {
    std::string name(SYNC_NAME_LIMIT, 'n'), longer(SYNC_NAME_LIMIT + 1, 'n');
    struct {
        std::string bytes;
        int32_t fromEditor, length;
    } cases[] = {
        {SetKey(1, 2, 3.0f, 1), 1, 14},
        {SetKey(1, 2, 3.0f, 1).substr(0, 13), 1, 0},
        {SetKey(1, 2, 3.0f, 1), 0, -1},
        {DeleteKey(1, 2), 1, 9},
        {GoTo(7), 1, 5},
        {GoTo(7), 0, 5},
        {GoTo(7).substr(0, 4), 0, 0},
        {Pause(true), 1, 2},
        {Pause(true), 0, -1},
        {"\5", 1, 1},
        {AskTrack("cam"), 0, 8},
        {AskTrack("cam"), 1, -1},
        {AskTrack("cam").substr(0, 3), 0, 0},
        {AskTrack("cam").substr(0, 7), 0, 0},
        {AskTrack(name), 0, 5 + SYNC_NAME_LIMIT},
        {AskTrack(longer).substr(0, 5), 0, -1},
        {"\6", 1, -1},
        {"\377", 0, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SYNC_CommandLength(c.bytes, 0, c.fromEditor), c.length)
            << "command " << (int)(uint8_t)c.bytes[0] << " of " << c.bytes.size() << " bytes from "
            << (c.fromEditor ? "the editor" : "the demo");
    // A command after others is measured where it starts.
    std::string two = Pause(false) + GoTo(9);
    EXPECT_EQ(SYNC_CommandLength(two, 2, 1), 5);
}

TEST_F(SyncTest, TheRowIsToldWhilePlayingEachTimeTheWholeRowChanges) {
    SYNC_Connected();
    SyncOutgoing.clear();
    for (double row : {1.2, 1.7, 2.1, 2.9, 5.0}) {
        SYNC_SetTime((float)(row / 16));
        SYNC_TellRow(1);
    }
    SYNC_SetTime(9.0f / 16);
    SYNC_TellRow(0); // paused: nothing
    EXPECT_EQ(SyncOutgoing, "\3" + Be32(1) + "\3" + Be32(2) + "\3" + Be32(5));
}

TEST_F(SyncTest, AReconnectionAsksAgainForEveryTrack) {
    SYNC_Track("x");
    SYNC_Track("y");
    SYNC_Connected();
    Hear(SetKey(0, 2, 4.0f, 0));
    SYNC_Connected();
    EXPECT_EQ(SyncOutgoing, AskTrack("x") + AskTrack("y"));
    EXPECT_EQ(At(0, 2), 0.0f); // cleared, to be sent again
}

// An editor's row goes to seconds and back: the row it shows, exactly, at any tempo, and the key
// on that row rather than the one before; far into the music a row keeps its fraction.
TEST_F(SyncTest, ARowGivenAsSecondsComesBackExactly) {
    for (float bpm : {125.0f, 120.0f, 133.7f, 97.0f}) {
        SYNC_SetTempo(bpm, 4);
        for (int32_t row = 0; row < 200000; row += 7) {
            SYNC_SetTime(SYNC_RowTime(row));
            ASSERT_EQ(SYNC_Row(), (double)row) << bpm << " bpm, row " << row;
        }
    }
    SYNC_SetTempo(125, 4);
    int32_t t = SYNC_Track("level");
    SYNC_SetKey(t, 16, 4.3f, 0);
    SYNC_SetKey(t, 23, 4.0f, 1);
    SYNC_SetKey(t, 40, 0.25f, 0);
    SYNC_SetTime(SYNC_RowTime(23));
    EXPECT_EQ(SYNC_Get(t), 4.0f);
    SYNC_SetTime(SYNC_RowTime(40));
    EXPECT_EQ(SYNC_Get(t), 0.25f);
    SYNC_SetTempo(120, 8);
    SYNC_SetTime(SYNC_RowTime(1000000) + 1.0 / 16 / 32); // a 32nd of a row past row 1,000,000
    EXPECT_NEAR(SYNC_Row(), 1000000.0 + 1.0 / 32, 1e-6);
}

TEST(SyncPort, APortIsAPlainDecimalNumberFrom1To65535) {
    struct Case {
        const char *text;
        int32_t port;
    } cases[] = {{"1338", 1338}, {"1", 1},     {"65535", 65535}, {"65536", 0}, {"0", 0},
                 {"01338", 0},   {" 1338", 0}, {"1338 ", 0},     {"+1338", 0}, {"-1", 0},
                 {"", 0},        {"13x8", 0},  {"999999", 0},    {NULL, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(SYNC_ParsePort(c.text), c.port) << (c.text ? c.text : "null");
    const char *text;
    unsetenv("FX_SYNC_PORT");
    EXPECT_EQ(SYNC_EnvironmentPort(&text), SYNC_PORT_DEFAULT);
    EXPECT_EQ(text, nullptr);
    setenv("FX_SYNC_PORT", "2000", 1);
    EXPECT_EQ(SYNC_EnvironmentPort(&text), 2000);
    setenv("FX_SYNC_PORT", " 2000", 1);
    EXPECT_EQ(SYNC_EnvironmentPort(&text), 0);
    EXPECT_STREQ(text, " 2000");
    unsetenv("FX_SYNC_PORT");
}
