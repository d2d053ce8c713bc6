// The display device: how it takes the screen, what it keeps when a step fails, and the flip.
#include "tests/core_test.h"

#include <functional>

// A fixture of its own over CoreTest, so the parameterised and surface fixtures below share one
// base, whose fake device's calls fake::CallsTo and fake::Count read back.
class DisplayTest : public CoreTest {};

TEST_F(DisplayTest, TakesTheScreenWithTheArgumentsItNeeds) {
    // The fake's tick count at start-up is what DDRAW_Init must store in FpsTick, checked at the
    // end against 5000.
    fake::script.tick = 5000;
    ASSERT_EQ(DDRAW_Init(320, 240, 32, (HWND)0x99), 1);
    EXPECT_EQ(fake::CallsTo("DirectDrawCreateEx")[0].args, (std::vector<uint64_t>{0, 1, 0}));
    EXPECT_EQ(fake::CallsTo("Device.SetCooperativeLevel")[0].args,
              (std::vector<uint64_t>{0x99, 0x51}));
    EXPECT_EQ(fake::CallsTo("Device.SetDisplayMode")[0].args,
              (std::vector<uint64_t>{320, 240, 32, 0, 0}));

    // fake::created holds the description the device was given for the primary surface. The width,
    // height and pointer left at zero show the rest of the structure was cleared.
    const DDSURFACEDESC2 &desc = fake::created;
    EXPECT_EQ(desc.dwSize, sizeof(DDSURFACEDESC2));
    EXPECT_EQ(desc.dwFlags, 0x21u);
    EXPECT_EQ(desc.dwBackBufferCount, 1u);
    EXPECT_EQ(desc.ddsCaps.dwCaps, 0x218u);
    EXPECT_EQ(desc.dwWidth, 0u);
    EXPECT_EQ(desc.dwHeight, 0u);
    EXPECT_EQ(desc.lpSurface, nullptr);
    EXPECT_EQ(fake::CallsTo("Device.CreateSurface")[0].args[1], 0u) << "no outer object";
    EXPECT_EQ(fake::attachedCaps.dwCaps, 4u);
    EXPECT_EQ(fake::attachedCaps.dwCaps2, 0u);

    EXPECT_EQ(DDrawObject, fake::device);
    EXPECT_EQ(PrimarySurface, fake::primary);
    EXPECT_EQ(BackSurface, fake::back);
    EXPECT_EQ(FpsTick, 5000u);
    EXPECT_EQ(FpsFrames, 0);
}

struct StepCase {
    const char *name;
    std::function<void()> fail;
    const char *text;
    bool device, primary; // what exists after the failure
};

class InitStepTest : public DisplayTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(InitStepTest, AFailedStepSaysWhyAndKeepsWhatWasMade) {
    const StepCase &c = GetParam();
    // fail sets one step of the fake to DDERR_GENERIC. The message box must carry that step's text
    // whole, trailing newline included, and the globals of any earlier step stay set.
    c.fail();
    EXPECT_EQ(DDRAW_Init(320, 240, 16, (HWND)0x99), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{std::string("Error|") + c.text + "|0|153"}));
    EXPECT_EQ(DDrawObject, c.device ? fake::device : nullptr);
    EXPECT_EQ(PrimarySurface, c.primary ? fake::primary : nullptr);
    EXPECT_EQ(BackSurface, nullptr);
    // No tick count is read and no Release call is made: a failed step returns before the frame
    // counters are set, and it keeps what it made rather than releasing it.
    EXPECT_EQ(fake::Count("GetTickCount"), 0u);
    EXPECT_EQ(fake::Count("Device.Release") + fake::Count("Primary.Release"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InitStepTest,
    ::testing::Values(StepCase{"Create", [] { fake::script.create = DDERR_GENERIC; },
                               "Could not create Direct Draw Instance\n", false, false},
                      StepCase{"Cooperate", [] { fake::script.cooperate = DDERR_GENERIC; },
                               "Could not take control of the screen\n", true, false},
                      StepCase{"Surface", [] { fake::script.surface = DDERR_GENERIC; },
                               "Could not create the primary surface\n", true, false},
                      StepCase{"Attached", [] { fake::script.attached = DDERR_GENERIC; },
                               "Could not get the back surface\n", true, true}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return info.param.name; });

// A 16-bit frame whose mode is refused goes on, as a 32-bit one does, to a larger listed mode
// (at 32 bits): its surface takes that depth, and presentation converts into it.
TEST_F(DisplayTest, AFrameWhoseModeIsRefusedIsShownAtTheStandInsDepth) {
    // Refusing the asked mode and listing only 640x480 at 32 bits still lets start-up succeed, on
    // the scaled path, with the back surface at 32 bits though 16 was asked.
    fake::script.mode = DDERR_INVALIDMODE;
    fake::script.listed = {{640, 480, 32}};
    ASSERT_EQ(DDRAW_Init(320, 240, 16, (HWND)0x99), 1);
    EXPECT_EQ(Display.path, DDRAW_SCALED);
    EXPECT_EQ(Display.backDepth, 32);
}

class SurfaceTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        UseFakeDisplay();
    }
};

TEST_F(SurfaceTest, PitchComesFromALockOfItsOwn) {
    fake::script.pitch = 1536;
    EXPECT_EQ(DDRAW_GetPitch(), 1536);
    EXPECT_EQ(fake::Names(), (std::vector<std::string>{"Back.Lock", "Back.Unlock"}));
    // With the next lock refused as busy, the pitch is 0. The single Unlock counted is the first
    // call's, so a failed lock is not unlocked.
    fake::script.locks = {DDERR_SURFACEBUSY};
    EXPECT_EQ(DDRAW_GetPitch(), 0);
    EXPECT_EQ(fake::Count("Back.Unlock"), 1u);
}

TEST_F(SurfaceTest, LockHandsOutTheFirstPixelAndLeavesItLocked) {
    // Unlike the pitch, a lock hands out the first byte of the back surface and leaves it locked
    // until DDRAW_Unlock, whose first argument is zero for the whole surface.
    uint8_t *pixels = DDRAW_Lock();
    EXPECT_EQ(pixels, fake::backMemory.data());
    EXPECT_EQ(fake::Count("Back.Unlock"), 0u);
    fake::script.locks = {DDERR_SURFACEBUSY};
    EXPECT_EQ(DDRAW_Lock(), nullptr);
    DDRAW_Unlock();
    EXPECT_EQ(fake::CallsTo("Back.Unlock")[0].args[0], 0u) << "the whole surface";
}

struct FlipCase {
    const char *name;
    std::vector<HRESULT> results;
    size_t calls;
    HRESULT returned;
    size_t restores;
};

class FlipTest : public SurfaceTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, RetriesOnlyWhileStillDrawing) {
    const FlipCase &c = GetParam();
    fake::script.flips.assign(c.results.begin(), c.results.end());
    EXPECT_EQ(DDRAW_Flip(), c.returned);
    EXPECT_EQ(fake::Count("Primary.Flip"), c.calls);
    EXPECT_EQ(fake::Count("Primary.Restore"), c.restores);
    // Every try flips with both arguments zero, and the frame counter rises once per DDRAW_Flip
    // whatever the number of tries.
    for (const fake::Call &flip : fake::CallsTo("Primary.Flip"))
        EXPECT_EQ(flip.args, (std::vector<uint64_t>{0, 0}));
    EXPECT_EQ(FpsFrames, 1) << "one frame, however many tries";
}

static const HRESULT kBusy = DDERR_WASSTILLDRAWING;

// Only DDERR_WASSTILLDRAWING is retried. Three busy answers give four flips, another error ends
// the loop and is returned, and a lost surface is restored once with the loss still returned.
INSTANTIATE_TEST_SUITE_P(
    Results, FlipTest,
    ::testing::Values(FlipCase{"Done", {DD_OK}, 1, DD_OK, 0},
                      FlipCase{"StillDrawingThrice", {kBusy, kBusy, kBusy, DD_OK}, 4, DD_OK, 0},
                      FlipCase{"OtherErrorEnds", {kBusy, DDERR_GENERIC}, 2, DDERR_GENERIC, 0},
                      FlipCase{"LostIsRestored", {DDERR_SURFACELOST}, 1, DDERR_SURFACELOST, 1}),
    [](const ::testing::TestParamInfo<FlipCase> &info) { return info.param.name; });
