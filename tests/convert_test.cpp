// Every conversion kernel against the plain loop, on random frames and palettes.
#include "frame/convert.h"
#include "frame/frame.h"
#include "fxframe.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <random>
#include <vector>

// runsHere says whether this processor can run the kernel; when it is false, every test for that
// kernel is skipped.
struct Kernel {
    const char *name;
    FB_Kernel kernel;
    bool runsHere;
};

static std::vector<Kernel> Kernels() {
    // The portable kernel runs everywhere; the others run only where the processor reports the
    // feature.
    return {{"Portable", FB_ConvertPortable, true},
            {"Avx2", FB_ConvertAvx2, FB_HaveAvx2() != 0},
            {"Avx512Vbmi", FB_ConvertAvx512Vbmi, FB_HaveAvx512Vbmi() != 0},
            {"Neon", FB_ConvertNeon, FB_HaveNeon() != 0}};
}

class KernelTest : public ::testing::TestWithParam<Kernel> {
  protected:
    void SetUp() override {
        if (!GetParam().runsHere)
            GTEST_SKIP() << GetParam().name << " does not run on this processor";
    }

    // A fixed seed: every run converts the same indices and palettes, so a failure repeats.
    std::mt19937 random{12345};

    void RandomPalette(uint32_t *palette) {
        for (int i = 0; i < 256; i++)
            palette[i] = random();
    }

    // Converts count random indices, src and dst offset from alignment, and compares every
    // pixel with the plain loop; the pixels around the output must stay untouched.
    void Check(size_t count, size_t srcOffset, size_t dstOffset, const uint32_t *palette) {
        // srcOffset extra bytes at the front shift the input off the vector's alignment by that
        // many bytes.
        std::vector<uint8_t> src(count + srcOffset);
        for (uint8_t &b : src)
            b = (uint8_t)random();
        const uint8_t *in = src.data() + srcOffset;
        // Guard words fill dstOffset words before the output and 16 after it. A changed guard
        // means a write outside dstOffset up to dstOffset + count.
        std::vector<uint32_t> dst(count + dstOffset + 16, 0xA5A5A5A5u);
        GetParam().kernel(dst.data() + dstOffset, in, count, palette);
        for (size_t i = 0; i < dstOffset; i++)
            ASSERT_EQ(dst[i], 0xA5A5A5A5u) << "written before the output, at " << i;
        for (size_t i = 0; i < count; i++)
            ASSERT_EQ(dst[dstOffset + i], palette[in[i]])
                << "pixel " << i << " of " << count << ", index " << (int)in[i];
        for (size_t i = dstOffset + count; i < dst.size(); i++)
            ASSERT_EQ(dst[i], 0xA5A5A5A5u) << "written past the output, at " << i - dstOffset;
    }
};

// A count of 0 must write nothing, since every guard is still checked.
TEST_P(KernelTest, MatchesThePlainLoopForEveryLength) {
    uint32_t palette[256];
    RandomPalette(palette);
    // around each kernel's step (8, 16, 32, 64) and block (256 pixels a plane), and whole frames
    for (size_t count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 63, 64, 65, 127, 128, 191, 255, 256,
                         257, 271, 321, 512, 1000, 320 * 240, 640 * 480, 1920 * 1080, 333 * 199})
        ASSERT_NO_FATAL_FAILURE(Check(count, 0, 0, palette)) << "count " << count;
}

TEST_P(KernelTest, MatchesThePlainLoopAtAnyAlignment) {
    uint32_t palette[256];
    RandomPalette(palette);
    // An odd count of 4099 leaves a tail after any whole number of steps, tried at every pairing
    // of offsets.
    for (size_t srcOffset : {1, 3, 17, 63})
        for (size_t dstOffset : {1, 3, 5})
            ASSERT_NO_FATAL_FAILURE(Check(4099, srcOffset, dstOffset, palette));
}

TEST_P(KernelTest, EveryIndexReachesItsOwnEntry) {
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; i++)
        palette[i] = i * 0x01010101u ^ 0x80402010u; // each byte of each entry distinct
    std::vector<uint8_t> src(512);
    // Because 7 is odd, i * 7 mod 256 visits all 256 indices once in each run of 256 entries, so
    // twice over the 512.
    for (size_t i = 0; i < src.size(); i++)
        src[i] = (uint8_t)(i * 7); // every index, in a scrambled order
    std::vector<uint32_t> dst(512);
    GetParam().kernel(dst.data(), src.data(), src.size(), palette);
    for (size_t i = 0; i < src.size(); i++)
        ASSERT_EQ(dst[i], palette[src[i]]) << "index " << (int)src[i];
}

TEST_P(KernelTest, APaletteChangedBetweenFramesIsUsed) {
    uint32_t palette[256];
    for (int frame = 0; frame < 4; frame++) {
        // Each frame gets a fresh palette from the same generator, so a kernel must read the
        // palette on each call.
        RandomPalette(palette);
        ASSERT_NO_FATAL_FAILURE(Check(320 * 240, 0, 0, palette)) << "frame " << frame;
    }
}

// Each instance is named by its kernel, so a skip or a failure reads under the kernel's name.
INSTANTIATE_TEST_SUITE_P(Kernels, KernelTest, ::testing::ValuesIn(Kernels()),
                         [](const ::testing::TestParamInfo<Kernel> &info) {
                             return std::string(info.param.name);
                         });

TEST(ConvertTest, TheFrameConversionUsesTheGlobalPaletteAsItIsNow) {
    VIS_Width = 321; // odd: no whole number of steps of any kernel
    VIS_Height = 3;
    std::vector<uint8_t> frame(321 * 3);
    // i * 13 wraps, and because 13 is odd it cycles through every index.
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = (uint8_t)(i * 13);
    std::vector<uint32_t> out(frame.size());
    for (int pass = 0; pass < 2; pass++) {
        for (uint32_t i = 0; i < 256; i++)
            Palette[i] = (i + 1) * (pass ? 0x9E3779B9u : 0x01000193u); // written directly
        // No size or palette is passed in. Each pass checks every pixel against Palette as it
        // stands at that moment.
        FB_Convert8To32(out.data(), frame.data());
        for (size_t i = 0; i < frame.size(); i++)
            ASSERT_EQ(out[i], Palette[frame[i]]) << "pass " << pass << ", pixel " << i;
    }
}

struct ForceCase {
    const char *value;    // FX_KERNEL, or null for unset
    const char *expected; // the kernel's name; "auto" for the automatic choice
};

class ForceTest : public ::testing::TestWithParam<ForceCase> {
  protected:
    // FX_KERNEL is unset after each case so a forced kernel does not carry into the next test.
    void TearDown() override { unsetenv("FX_KERNEL"); }
};

// The automatic choice: AVX-512 VBMI where it runs, else measured between AVX2 or NEON and
// portable.
static const char *Automatic() {
    if (FB_HaveAvx512Vbmi())
        return "avx512vbmi";
    const char *name = FB_KernelName(FB_AutomaticKernel());
    // A measured choice may only be portable or a kernel this processor runs.
    EXPECT_TRUE(!strcmp(name, "portable") || (FB_HaveAvx2() && !strcmp(name, "avx2")) ||
                (FB_HaveNeon() && !strcmp(name, "neon")))
        << name;
    return name;
}

TEST_P(ForceTest, TheEnvironmentForcesAKernelThisProcessorRuns) {
    const ForceCase &c = GetParam();
    // Whether the asked-for kernel can run here; "auto" and portable always can.
    bool runs = !strcmp(c.expected, "portable") || !strcmp(c.expected, "auto") ||
                (!strcmp(c.expected, "avx2") && FB_HaveAvx2()) ||
                (!strcmp(c.expected, "avx512vbmi") && FB_HaveAvx512Vbmi()) ||
                (!strcmp(c.expected, "neon") && FB_HaveNeon());
    if (c.value)
        setenv("FX_KERNEL", c.value, 1);
    else
        unsetenv("FX_KERNEL");
    // A kernel that cannot run here, or a value that matches no name exactly (AVX2, an empty
    // string, sse9), falls back to the automatic choice.
    const char *expected = !strcmp(c.expected, "auto") || !runs ? Automatic() : c.expected;
    EXPECT_STREQ(FB_KernelName(FB_ChosenKernel()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ForceTest,
    ::testing::Values(ForceCase{nullptr, "auto"}, ForceCase{"portable", "portable"},
                      ForceCase{"avx2", "avx2"}, ForceCase{"avx512vbmi", "avx512vbmi"},
                      ForceCase{"neon", "neon"},
                      ForceCase{"AVX2", "auto"}, ForceCase{"", "auto"}, ForceCase{"sse9", "auto"}));

TEST(KernelNameTest, NamesGoBothWays) {
    for (const char *name : {"portable", "avx2", "avx512vbmi", "neon"}) {
        // A name with no kernel gives null and is skipped, so only kernels that exist are checked
        // both ways.
        FB_Kernel kernel = FB_KernelNamed(name);
        if (kernel) {
            EXPECT_STREQ(FB_KernelName(kernel), name);
        }
    }
    EXPECT_STREQ(FB_KernelName(nullptr), "unknown");
}
