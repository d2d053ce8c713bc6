// Music: the decoders against known lengths, the reasons for files that cannot be played, the
// wave device fed and refilled, and the clock the effect gets from what is heard.
#include "tests/core_test.h"

#include "data/data.h"
#include "sound/decoder.h"
#include "sound/sound.h"

#include <cmath>
#include <fstream>
#include <iterator>

static std::vector<uint8_t> FileBytes(const std::string &path) {
    std::ifstream in(std::string(FX_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

static std::vector<uint8_t> tone = FileBytes("tests/sound/tone.ogg");
static std::vector<uint8_t> tune = FileBytes("effect/beat/tune.mod");
static const uint8_t junk[] = "not music at all";
// An Ogg page whose first packet is Opus's header.
static const uint8_t opus[] = "OggS\0\2\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\1\x13OpusHead\1\2";
static const DataFile files[] = {{"tone.ogg", tone.data(), tone.data() + tone.size()},
                                 {"tune.mod", tune.data(), tune.data() + tune.size()},
                                 {"junk", junk, junk + sizeof junk},
                                 {"cut.ogg", tone.data(), tone.data() + 60},
                                 {"empty.ogg", junk, junk},
                                 {"opus.ogg", opus, opus + sizeof opus}};

static int64_t FramesIn(SndDecoder *d) {
    int16_t buffer[4096 * 2];
    int64_t total = 0;
    for (int32_t got; (got = d->read(d->state, buffer, 4096)) > 0;)
        total += got;
    d->close(d->state);
    return total;
}

class SoundTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_FALSE(tone.empty());
        ASSERT_FALSE(tune.empty());
        DATA_SetFiles(files, 6);
        SND_Silent = 0;
        SND_SetTrim(0);
    }
    void TearDown() override { SND_Stop(); }
    // The window and the music, as an effect's VIS_Init would start it.
    static void Start(const char *name) {
        ASSERT_EQ(WIN_Init(NULL, SW_SHOWDEFAULT), 1);
        ASSERT_EQ(SND_Play(name), 1) << FAIL_Reason();
    }
};

TEST_F(SoundTest, TheDecodersGiveEveryFrame) {
    SndDecoder d;
    ASSERT_EQ(SND_OpenVorbis(tone.data(), (int32_t)tone.size(), &d), nullptr);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(FramesIn(&d), 44100); // one second, as encoded
    ASSERT_EQ(SND_OpenModule(tune.data(), (int32_t)tune.size(), &d), nullptr);
    EXPECT_EQ(d.rate, 48000);
    int64_t frames = FramesIn(&d); // 4 patterns of 64 rows of 0.12 s, and the last note's tail
    EXPECT_GE(frames, (int64_t)(30.72 * 48000));
    EXPECT_LT(frames, (int64_t)(31.0 * 48000));
}

TEST_F(SoundTest, MusicThatCannotPlaySaysWhy) {
    struct {
        const char *name, *reason;
    } cases[] = {
        {"none.ogg", "no data of that name is built into the program (the DATA of its "
                     "add_effect line)"},
        {"cut.ogg", "a broken Ogg Vorbis stream"},
        {"empty.ogg", "an empty file"},
        {"opus.ogg", "Ogg Opus is not supported: use Ogg Vorbis"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SND_Play(c.name), 0);
        EXPECT_EQ(std::string(FAIL_Reason()), std::string("music \"") + c.name + "\": " + c.reason);
        EXPECT_EQ(SND_Playing(), 0);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(SND_Play("junk"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the module player's own log";
    EXPECT_EQ(std::string(FAIL_Reason()).rfind("music \"junk\": not a module", 0), 0u) << FAIL_Reason();
}

// A program carries only the decoders its data needs: without one, the music is refused, named.
TEST_F(SoundTest, MusicWithoutItsDecoderIsRefusedWithTheReason) {
    SND_VorbisOpener = NULL;
    SND_ModuleOpener = NULL;
    EXPECT_EQ(SND_Play("tone.ogg"), 0);
    EXPECT_EQ(std::string(FAIL_Reason()),
              "music \"tone.ogg\": Ogg Vorbis, and this program was built without its decoder (no "
              "Ogg file is in its DATA)");
    EXPECT_EQ(SND_Play("tune.mod"), 0);
    EXPECT_NE(std::string(FAIL_Reason()).find("built without the module player"), std::string::npos)
        << FAIL_Reason();
    SND_UseVorbis();
    EXPECT_EQ(SND_Play("tone.ogg"), 1) << FAIL_Reason();
    SND_Stop();
}

TEST_F(SoundTest, TheDeviceIsOpenedForTheWindowAndKeptFull) {
    Start("tone.ogg");
    fake::Call open = fake::CallsTo("waveOutOpen").at(0);
    EXPECT_EQ(open.args,
              (std::vector<uint64_t>{WAVE_MAPPER, 44100, 2, 16, 0x1234, CALLBACK_WINDOW}));
    ASSERT_EQ(fake::waveWritten.size(), 4u);
    EXPECT_EQ(fake::Count("waveOutWrite"), 4u);
    SND_Feed(); // nothing has played: nothing more to write
    EXPECT_EQ(fake::Count("waveOutWrite"), 4u);
    fake::waveWritten[0]->dwFlags |= WHDR_DONE; // the first has played
    WIN_WndProc(MainWindow, MM_WOM_DONE, 0x3A7E, (LPARAM)fake::waveWritten[0]);
    EXPECT_EQ(fake::Count("waveOutWrite"), 5u);
    EXPECT_EQ(fake::CallsTo("waveOutWrite").back().args[1], 2048u * 4);
}

// What the clock gives for each timer reading, the device saying it has played `frames`.
struct Reading {
    float timer;
    DWORD frames;
};

static std::vector<float> Clock(const std::vector<Reading> &readings) {
    std::vector<float> times;
    for (const Reading &r : readings) {
        fake::script.wavePosition = r.frames;
        times.push_back(SND_Time(r.timer));
    }
    return times;
}

TEST_F(SoundTest, TheClockIsWhatIsHeardSmoothedAndNeverBackwards) {
    Start("tone.ogg");
    // Heard at 0, then the device's count steps by a buffer while the timer runs smoothly; once
    // the count goes back a little (a driver's jitter).
    std::vector<float> t = Clock({{5.0f, 0},
                                  {5.02f, 0},
                                  {5.04f, 2048},
                                  {5.06f, 2048},
                                  {5.08f, 3528},
                                  {5.10f, 3400},
                                  {5.12f, 5292}});
    EXPECT_FLOAT_EQ(t[0], 0.0f);
    for (size_t i = 1; i < t.size(); i++) {
        EXPECT_GE(t[i], t[i - 1]) << "reading " << i;
        EXPECT_NEAR(t[i], 0.02f * i, 0.03f) << "reading " << i; // close to both clocks
    }
}

// Wine's winmm counts what it has copied into its own device buffer, some 85 ms before it is
// heard; Windows and our providers count what is heard. The clock takes that off under Wine alone,
// and a count still inside the lead is the start, not before it.
TEST_F(SoundTest, UnderWineTheDevicesLeadIsTakenOff) {
    struct Case {
        bool wine;
        DWORD frames;
        float seconds;
    };
    ASSERT_EQ(WIN_Init(NULL, SW_SHOWDEFAULT), 1);
    for (Case c : {Case{false, 22050, 0.5f}, Case{true, 22050, 0.415f}, Case{true, 2205, 0.0f},
                   Case{false, 2205, 0.05f}}) {
        fake::script.wine = c.wine;
        ASSERT_EQ(SND_Play("tone.ogg"), 1) << FAIL_Reason();
        EXPECT_NEAR(Clock({{1.0f, c.frames}})[0], c.seconds, 0.0005f)
            << (c.wine ? "under Wine, " : "") << c.frames << " frames";
        SND_Stop();
    }
}

// An effect that never stops its music: the device is still reset and closed, after its shutdown
// and before the program ends.
TEST_F(SoundTest, MusicLeftPlayingIsStoppedAtTheEnd) {
    fake::script.onInit = [] { SND_Play("tone.ogg"); };
    fake::script.onFlip = [] { PostQuitMessage(0); };
    ASSERT_EQ(RunWinMain(), 0);
    EXPECT_EQ(SND_Playing(), 0);
    long shutdown = fake::IndexOf("VIS_Shutdown"), reset = fake::IndexOf("waveOutReset");
    ASSERT_GE(shutdown, 0);
    EXPECT_GT(reset, shutdown);
    EXPECT_GT(fake::IndexOf("waveOutClose"), reset);
}

TEST_F(SoundTest, PauseFreezesSeekJumpsOnceTrimMoves) {
    Start("tone.ogg");
    Clock({{1.0f, 0}, {1.5f, 22050}});
    SND_Pause(1);
    EXPECT_EQ(fake::Count("waveOutPause"), 1u);
    std::vector<float> paused = Clock({{2.0f, 22050}, {3.0f, 22050}});
    EXPECT_NEAR(paused[0], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(paused[1], paused[0]);
    SND_Pause(0);
    EXPECT_EQ(fake::Count("waveOutRestart"), 1u);
    EXPECT_NEAR(Clock({{3.1f, 26460}})[0], 0.6f, 0.01f); // on from where it stood
    SND_Seek(0.25);
    EXPECT_EQ(fake::Count("waveOutReset"), 1u);
    EXPECT_NEAR(Clock({{3.2f, 0}})[0], 0.25f, 0.001f); // back, once, to where it was moved
    SND_SetTrim(0.5f);
    EXPECT_NEAR(Clock({{3.3f, 4410}})[0], 0.85f, 0.01f);
}

// A trim that is not a sane number of seconds is refused with a word, the clock untouched.
TEST_F(SoundTest, AnInsaneTrimIsRefusedAndTheClockGoesOn) {
    Start("tone.ogg");
    SND_SetTrim(0.25f);
    for (float bad : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 10.5f, -11.0f}) {
        testing::internal::CaptureStderr();
        SND_SetTrim(bad);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("refused"), std::string::npos) << bad;
        EXPECT_NE(std::string(FAIL_Reason()).find("SND_SetTrim("), std::string::npos) << bad;
    }
    float t = Clock({{1.0f, 0}, {1.5f, 22050}})[1];
    EXPECT_NEAR(t, 0.75f, 0.01f) << "the trim before the refusals still holds";
    SND_Stop();
    EXPECT_TRUE(std::isfinite(SND_Time(2.0f)));
}

// A row or a seek past the end of the music moves the clock there, into silence.
TEST_F(SoundTest, ASeekPastTheEndMovesTheClockIntoSilence) {
    Start("tone.ogg"); // one second
    SND_Seek(5.0);
    EXPECT_NEAR(Clock({{2.0f, 0}})[0], 5.0f, 0.001f);
    int16_t out[256];
    memset(out, 0x55, sizeof out);
    SND_Render(out, 128);
    EXPECT_EQ(std::vector<int16_t>(out, out + 256), std::vector<int16_t>(256, 0));
    SND_Seek(0.5); // back within it: heard again
    EXPECT_NEAR(Clock({{2.5f, 0}})[0], 0.5f, 0.001f);
    SND_Render(out, 128);
    EXPECT_NE(std::vector<int16_t>(out, out + 256), std::vector<int16_t>(256, 0));
}

TEST_F(SoundTest, WithNoDeviceItSaysSoOnceAndTheTimerRuns) {
    fake::script.waveOpen = MMSYSERR_NODRIVER;
    testing::internal::CaptureStderr();
    Start("tune.mod");
    SND_Stop();
    ASSERT_EQ(SND_Play("tune.mod"), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "No audio device (waveOutOpen gave 6): the music is not heard, and the "
                    "effect's time runs from the timer.\n");
    std::vector<float> t = Clock({{2.0f, 0}, {2.5f, 0}, {4.0f, 0}});
    EXPECT_NEAR(t[1] - t[0], 0.5f, 0.001f);
    EXPECT_NEAR(t[2] - t[0], 2.0f, 0.001f);
    // The module is kept where the clock is: 2 s in is its 16th row (0.12 s a row).
    SND_Feed();
    int32_t order = -1, row = -1;
    EXPECT_EQ(SND_Position(&order, &row), 1);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(row, 16);
}

TEST_F(SoundTest, WithoutMusicTheTimerIsTheClock) {
    EXPECT_FLOAT_EQ(SND_Time(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SND_Time(12.5f), 12.5f);
    int32_t order = 7, row = 7;
    EXPECT_EQ(SND_Position(&order, &row), 0);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(fake::Count("waveOutOpen"), 0u);
}

// The decoder runs ahead of the ear by the buffers queued: the order and row given are those the
// device has played to, not the decoder's.
TEST_F(SoundTest, AModulesRowIsTheOneHeardNotTheDecoders) {
    Start("tune.mod"); // four buffers of 2048 frames queued: the decoder is 0.17 s in, row 1
    int32_t order = -1, row = -1;
    fake::script.wavePosition = 0;
    ASSERT_EQ(SND_Position(&order, &row), 1);
    EXPECT_EQ(row, 0);
    fake::script.wavePosition = 6000; // 0.125 s at 48 kHz: the second row, 0.12 s a row
    ASSERT_EQ(SND_Position(&order, &row), 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(order, 0);
}
