// The effect's own mistakes: mode settings out of range, and exceptions escaping its hooks.
#include "tests/core_test.h"

#include <stdexcept>
#include <string>

using Names = std::vector<std::string>;

// Each set is written to VIS_Width, VIS_Height and VIS_Depth before WinMain runs.
struct Settings {
    int32_t width, height, depth;
};

// The refused values are printed back exactly as given, negatives and all.
static std::string ModeBox(const Settings &s) {
    return "ERROR|The effect's mode cannot be shown: VIS_Width " + std::to_string(s.width) +
           ", VIS_Height " + std::to_string(s.height) + ", VIS_Depth " + std::to_string(s.depth) +
           ".\nWidth and height must be 1 to 4096 pixels, and the depth 8, 16, 24 or 32 bits.|48|0";
}

class BadSettingsTest : public CoreTest, public ::testing::WithParamInterface<Settings> {};

// Refused before a window, a buffer or a device exists: the box is the only call made.
TEST_P(BadSettingsTest, AreRefusedWithOneBoxBeforeAnythingIsMade) {
    const Settings &s = GetParam();
    VIS_Width = s.width, VIS_Height = s.height, VIS_Depth = s.depth;
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(Boxes(), Names{ModeBox(s)});
    EXPECT_EQ(fake::Names(), Names{"MessageBoxA"});
    EXPECT_EQ(FrameBuffer, nullptr);
    EXPECT_EQ(ConvertBuffer, nullptr);
}

// The cases cover zero and negative sizes, depths other than 8, 16, 24 and 32, sizes one past
// 4096, and sizes whose product passes 32 bits, such as 65536 by 65536, as well as INT32_MIN and
// INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettingsTest,
    ::testing::Values(Settings{0, 240, 8}, Settings{-320, 240, 8}, Settings{320, 0, 8},
                      Settings{320, -240, 32}, Settings{320, 240, 0}, Settings{320, 240, 7},
                      Settings{320, 240, 12}, Settings{320, 240, 64}, Settings{320, 240, -8},
                      Settings{4097, 240, 8}, Settings{320, 4097, 16}, Settings{16384, 16384, 8},
                      Settings{65536, 65536, 8}, Settings{100000, 100000, 8},
                      Settings{INT32_MIN, INT32_MIN, 32}, Settings{INT32_MAX, 1, 8}));

class GoodSettingsTest : public CoreTest, public ::testing::WithParamInterface<Settings> {};

// The edges of what is allowed reach the display with buffers of the right size.
TEST_P(GoodSettingsTest, ReachTheDisplay) {
    const Settings &s = GetParam();
    VIS_Width = s.width, VIS_Height = s.height, VIS_Depth = s.depth;
    fake::Post(WM_QUIT);
    ASSERT_EQ(RunWinMain(), 0);
    EXPECT_TRUE(Boxes().empty());
    // An 8-bit effect is given a 32-bit display mode, and every other depth is asked for as it is.
    uint64_t displayDepth = s.depth == 8 ? 32 : (uint64_t)s.depth;
    EXPECT_EQ(fake::CallsTo("Device.SetDisplayMode")[0].args,
              (std::vector<uint64_t>{(uint64_t)s.width, (uint64_t)s.height, displayDepth, 0, 0}));
    size_t pixels = (size_t)s.width * (size_t)s.height;
    // Every byte of each buffer is written at its expected size: width times height times bytes
    // per pixel, plus 4 bytes a pixel in ConvertBuffer for 8 bits. A smaller allocation would show
    // up here, and 4096 by 4096 at 32 bits is 64 MiB.
    memset(FrameBuffer, 1, s.depth == 8 ? pixels : pixels * (size_t)s.depth / 8);
    if (s.depth == 8)
        memset(ConvertBuffer, 1, pixels * 4);
}

INSTANTIATE_TEST_SUITE_P(Settings, GoodSettingsTest,
                         ::testing::Values(Settings{1, 1, 8}, Settings{4096, 1, 16},
                                           Settings{1, 4096, 24}, Settings{4096, 4096, 8},
                                           Settings{4096, 4096, 32}));

class HookTest : public CoreTest {};

// A throwing VIS_Init ends the run with 1 before the message loop is reached, and VIS_Shutdown is
// never called.
TEST_F(HookTest, AnInitThatThrowsIsReportedByNameAndText) {
    fake::script.onInit = [] { throw std::runtime_error("no table"); };
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(Boxes(), Names{"ERROR|VIS_Init threw an exception: no table|48|0"});
    EXPECT_EQ(fake::Count("PeekMessageW"), 0u);
    EXPECT_EQ(fake::Count("VIS_Shutdown"), 0u);
}

// Exceptions of non-standard types, here an int, are caught too, and the box has no text to quote.
TEST_F(HookTest, AnExceptionOfAnyTypeIsCaught) {
    fake::script.onInit = [] { throw 42; };
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(Boxes(), Names{"ERROR|VIS_Init threw an exception of an unknown type|48|0"});
}

// The window closes first, the loop ends on its quit message, then the box; the frame that
// threw is not presented, and the effect still gets its shutdown.
TEST_F(HookTest, AFrameThatThrowsClosesTheWindowThenReports) {
    // Only the second frame throws, so the first was presented and exactly one Flip was made.
    fake::script.onFrame = [](uint8_t *, float) {
        if (fake::Count("VIS_Frame") == 2)
            throw std::out_of_range("index 320");
    };
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(Boxes(), Names{"ERROR|VIS_Frame threw an exception: index 320|48|0"});
    EXPECT_EQ(fake::Count("Primary.Flip"), 1u);
    // From DestroyWindow on, quit is posted, the loop drains to GetMessageW's quit, and only then
    // come the box and VIS_Shutdown.
    Names tail = NamesFrom(fake::IndexOf("DestroyWindow"));
    Names expected = {"DestroyWindow",    "PostQuitMessage", "DefWindowProcA",
                      "PeekMessageW",     "GetMessageW",     "TranslateMessage",
                      "DispatchMessageA", "MessageBoxA",     "VIS_Shutdown"};
    EXPECT_EQ(tail, expected);
}

// A shutdown that throws after a normal quit still makes the exit code 1.
TEST_F(HookTest, AShutdownThatThrowsExitsWithOne) {
    fake::Post(WM_QUIT);
    fake::script.onShutdown = [] { throw std::runtime_error("file busy"); };
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(Boxes(), Names{"ERROR|VIS_Shutdown threw an exception: file busy|48|0"});
}
