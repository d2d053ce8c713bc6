// The conversation with a demo, whole and in pieces, against a scripted demo that speaks only the
// protocol's bytes: the greeting, tracks asked for (new and known), keys edited and deleted, the
// row, pause and play, export, a demo that leaves mid-message and comes again, a second one
// turned away, a peer that is no demo.
#include "editor/editor.h"

#include "fxframe.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

int32_t Port;

class Demo {
  public:
    Demo() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at = {};
        at.sin_family = AF_INET;
        at.sin_port = htons((uint16_t)Port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, (sockaddr *)&at, sizeof at) == 0;
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ~Demo() { close(fd); }
    void Send(const std::string &bytes) {
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size());
        Pump();
    }
    // What the editor sent, after a few passes of its loop.
    std::string Take(size_t atLeast = 0) {
        std::string got;
        for (int i = 0; i < 200 && (i < 5 || got.size() < atLeast); i++) {
            ED_ServePoll();
            char buffer[4096];
            ssize_t n;
            while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0)
                got.append(buffer, (size_t)n);
            if (n == 0)
                closed = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }
    void Pump() {
        for (int i = 0; i < 5; i++) {
            ED_ServePoll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    int fd;
    bool connected, closed = false;
};

std::string U32(uint32_t v) {
    return std::string{(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
}
std::string GetTrack(const std::string &name) { return "\x02" + U32((uint32_t)name.size()) + name; }
std::string SetKey(uint32_t track, uint32_t row, float value, uint8_t type) {
    uint32_t bits;
    memcpy(&bits, &value, 4);
    return std::string(1, '\0') + U32(track) + U32(row) + U32(bits) + std::string(1, (char)type);
}
std::string DeleteKey(uint32_t track, uint32_t row) { return "\x01" + U32(track) + U32(row); }
std::string Row(uint32_t row) { return "\x03" + U32(row); }
std::string Pause(bool paused) { return std::string("\x04") + (paused ? '\x01' : '\0'); }

const std::string Hello = "hello, synctracker!";
// The editor's answer: its greeting, then how it stands (paused at the cursor's row).
std::string Answer(uint32_t row) { return "hello, demo!" + Pause(true) + Row(row); }

class EditorServe : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string why;
        for (Port = 20000 + getpid() % 20000; !ED_Serve(Port, &why); Port++) {
        }
    }
    void SetUp() override {
        ED_NewDocument(1000);
        EdCol = EdRow = 0;
        EdPlaying = 0;
        EdTrackBase.clear();
        int32_t a = ED_AddTrack("known");
        SyncKey k1 = {4, 1.5f, 1}, k2 = {9, -2.0f, 3};
        ED_Put(a, 4, &k1);
        ED_Put(a, 9, &k2);
    }
};

TEST_F(EditorServe, AConversationWhole) {
    Demo demo;
    ASSERT_TRUE(demo.connected);
    demo.Send(Hello);
    EXPECT_EQ(demo.Take(19), Answer(0));
    EXPECT_TRUE(EdConnected);
    // A known track: its keys; a new one: made, nothing to send.
    demo.Send(GetTrack("known") + GetTrack("new:one"));
    EXPECT_EQ(demo.Take(28), SetKey(0, 4, 1.5f, 1) + SetKey(0, 9, -2.0f, 3));
    ASSERT_EQ(ED_FindTrack("new:one"), 1);
    // Keys edited go out as they are edited, by the demo's numbers for the tracks.
    EdCol = 1; // the grid's second column: "known", "new:one"
    ASSERT_EQ(ED_Columns()[1].track, 1);
    for (char c : std::string("2.5\r"))
        ED_Char(c);
    EXPECT_EQ(demo.Take(14), SetKey(1, 0, 2.5f, 0));
    ED_Key(KEY_DELETE, 0, 0);
    EXPECT_EQ(demo.Take(9), DeleteKey(1, 0));
    ED_Undo();
    EXPECT_EQ(demo.Take(14), SetKey(1, 0, 2.5f, 0));
    // The cursor moved while paused: the row; Space plays, and the demo's rows move the cursor.
    ED_Key(KEY_DOWN, 0, 0);
    EXPECT_EQ(demo.Take(5), Row(1));
    ED_Key(KEY_SPACE, 0, 0);
    EXPECT_EQ(demo.Take(2), Pause(false));
    demo.Send(Row(40) + Row(41));
    EXPECT_EQ(EdRow, 41);
    EXPECT_EQ(EdPlayRow, 41);
    ED_Key(KEY_SPACE, 0, 0);
    EXPECT_EQ(demo.Take(7), Pause(true) + Row(41));
    // Paused, a row the demo tells (its own clock moved) moves the cursor, once past what the
    // editor itself just told it.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    demo.Send(Row(77));
    EXPECT_EQ(EdRow, 77);
    // Export: the demo writes its track files.
    ED_Key(KEY_E, 0, 1);
    EXPECT_EQ(demo.Take(1), "\x05");
}

// Commands cut anywhere arrive whole; a demo that leaves mid-message and comes again is
// greeted anew and gets every key of the tracks it asks for, edits made meanwhile too.
TEST_F(EditorServe, InPiecesAndAgain) {
    {
        Demo demo;
        std::string all = Hello + GetTrack("known");
        for (char c : all)
            demo.Send(std::string(1, c));
        EXPECT_EQ(demo.Take(19 + 28), Answer(0) + SetKey(0, 4, 1.5f, 1) + SetKey(0, 9, -2.0f, 3));
        demo.Send(GetTrack("half").substr(0, 6)); // and gone
    }
    for (int i = 0; i < 50 && EdConnected; i++) {
        ED_ServePoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(EdConnected);
    EXPECT_EQ(ED_FindTrack("half"), -1) << "half a command was carried out";
    SyncKey k = {5, 7.0f, 0};
    ED_Set(0, 5, &k); // edited with no demo there
    ED_Commit();
    Demo again;
    again.Send(Hello + GetTrack("known"));
    EXPECT_EQ(again.Take(19 + 42),
              Answer(0) + SetKey(0, 4, 1.5f, 1) + SetKey(0, 5, 7.0f, 0) + SetKey(0, 9, -2.0f, 3));
}

TEST_F(EditorServe, OneDemoAtATimeAndNoStrangers) {
    Demo first;
    first.Send(Hello);
    EXPECT_EQ(first.Take(19), Answer(0));
    Demo second;
    second.Send(Hello);
    EXPECT_EQ(second.Take(), "");
    EXPECT_TRUE(second.closed) << "a second demo was not turned away";
    EXPECT_TRUE(EdConnected);
    first.Send("\x09"); // an unknown command ends the conversation
    first.Take();
    EXPECT_TRUE(first.closed);
    EXPECT_FALSE(EdConnected);
    Demo stranger;
    stranger.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(stranger.Take(), "");
    EXPECT_TRUE(stranger.closed);
    EXPECT_NE(EdStatus.find("no demo"), std::string::npos) << EdStatus;
    Demo fine; // and the editor still listens
    fine.Send(Hello);
    EXPECT_EQ(fine.Take(19), Answer(0));
}

// A peer that asks again and again for a large track and never reads is dropped with a word once
// what waits for it passes the bound, and the memory it held is given back.
TEST_F(EditorServe, APeerThatNeverReadsIsDropped) {
    int32_t big = ED_AddTrack("big");
    EdTracks[big].keys.resize(1000000);
    for (int32_t i = 0; i < 1000000; i++)
        EdTracks[big].keys[i] = {i, (float)i, 0};
    Demo demo;
    int size = 4096; // a small window: the peer reads nothing
    setsockopt(demo.fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    demo.Send(Hello);
    std::string asks;
    for (int i = 0; i < 8; i++)
        asks += GetTrack("big");
    send(demo.fd, asks.data(), asks.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 200 && EdConnected; i++) {
        ED_ServePoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(EdConnected) << "a peer that never reads was kept";
    EXPECT_NE(EdStatus.find("did not read"), std::string::npos) << EdStatus;
    Demo fine; // and the editor serves the next
    fine.Send(Hello);
    EXPECT_EQ(fine.Take(19), Answer(0));
}

// A track whose name no document could hold is refused at the protocol, with a word.
TEST_F(EditorServe, UnwritableNamesAreRefused) {
    for (std::string name : {std::string(""), std::string("a\nb"), std::string("x\0y", 3),
                             std::string("\xff")}) {
        Demo demo;
        demo.Send(Hello);
        EXPECT_EQ(demo.Take(19), Answer(0));
        demo.Send(GetTrack(name));
        demo.Take();
        EXPECT_TRUE(demo.closed) << "asked for a name that cannot be saved, and kept";
        EXPECT_NE(EdStatus.find("cannot be saved"), std::string::npos) << EdStatus;
        EXPECT_EQ(ED_FindTrack(name), -1);
    }
}

// A track the document lacks is read from its track file where the base has one, so that what
// the demo was built with is what it is sent (a new document must not clear its keys).
TEST_F(EditorServe, NewTrackTakesItsFileKeys) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("edserve" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EdTrackBase = (dir / "sync").string();
    {
        std::ofstream out(SYNC_FileName(EdTrackBase.c_str(), "level"), std::ios::binary);
        uint32_t count = 1;
        SyncKey k = {3, 42.0f, 2};
        out.write((const char *)&count, 4);
        out.write((const char *)&k.row, 4);
        out.write((const char *)&k.value, 4);
        out.write((const char *)&k.type, 1);
    }
    Demo demo;
    demo.Send(Hello + GetTrack("level"));
    EXPECT_EQ(demo.Take(19 + 14), Answer(0) + SetKey(0, 3, 42.0f, 2));
    std::filesystem::remove_all(dir);
}

} // namespace
