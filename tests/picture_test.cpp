// Files built into the program, and the pictures and palettes read from them: exact indices and
// colours, every depth, and a reason for each file that cannot be used.
#include "tests/core_test.h"

#include "data/data.h"
#include "picture/picture.h"

#include <lodepng.h>

#include <stdlib.h>

// The program's data for one test: name and bytes.
static std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
// DataFile entries point into the strings and bytes held in files, so both vectors must outlive
// every lookup.
static std::vector<DataFile> table;

// Adds a file and rebuilds the whole table before handing it to DATA_SetFiles again. Growing files
// can move its strings and vectors, which would leave the pointers of an older table stale.
static void Use(const std::string &name, const std::vector<uint8_t> &bytes) {
    // An empty vector's data() may be null. Pointing at this byte instead gives a non-null start
    // equal to the end, so the file is still found, with size 0.
    static const uint8_t nothing = 0; // an empty file in a program still has its place
    files.push_back({name, bytes});
    table.clear();
    for (const auto &f : files) {
        const uint8_t *start = f.second.empty() ? &nothing : f.second.data();
        table.push_back({f.first.c_str(), start, start + f.second.size()});
    }
    DATA_SetFiles(table.data(), (int32_t)table.size());
}

// A PNG made by LodePNG's encoder: indexed at bits a pixel with the colours given, or RGB (or the
// type given). The pixels are given at that depth (packed as LodePNG keeps them: no padding
// between rows), so nothing is converted.
static std::vector<uint8_t> Png(unsigned w, unsigned h, const std::vector<uint8_t> &pixels,
                                const std::vector<uint32_t> &palette, unsigned bits,
                                LodePNGColorType plain = LCT_RGB) {
    LodePNGState state;
    lodepng_state_init(&state);
    // With auto_convert off, the encoder writes exactly the colour type and bit depth given. Raw
    // and PNG info are set alike, so the pixels pass through unchanged.
    state.encoder.auto_convert = 0;
    LodePNGColorType type = palette.empty() ? plain : LCT_PALETTE;
    state.info_raw.colortype = state.info_png.color.colortype = type;
    state.info_raw.bitdepth = state.info_png.color.bitdepth = bits;
    for (uint32_t c : palette) {
        // A colour is 0xAARRGGBB, split into red, green, blue and alpha; 0x80FFFFFF becomes white
        // with alpha 128. It is added to both palettes so the indices keep their meaning.
        lodepng_palette_add(&state.info_png.color, c >> 16 & 255, c >> 8 & 255, c & 255, c >> 24);
        lodepng_palette_add(&state.info_raw, c >> 16 & 255, c >> 8 & 255, c & 255, c >> 24);
    }
    unsigned char *out = NULL;
    size_t size = 0;
    unsigned error = lodepng_encode(&out, &size, pixels.data(), w, h, &state);
    lodepng_state_cleanup(&state);
    EXPECT_EQ(error, 0u) << lodepng_error_text(error);
    std::vector<uint8_t> png(out, out + size);
    // The encoder's buffer is copied into the vector, then released with free.
    free(out);
    return png;
}

// An 8-bit PCX: header, run-length rows of bytesPerLine, 12 and the palette (8-bit components).
static std::vector<uint8_t> Pcx(int w, int h, int bytesPerLine, const std::vector<uint8_t> &rows,
                                const std::vector<uint8_t> &rgb) {
    std::vector<uint8_t> pcx(128, 0);
    // PCX header: byte 0 is the 0x0A marker, then version 5, encoding 1 (run-length) and 8 bits a
    // pixel.
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8;
    // The right and bottom edges are stored as w - 1 and h - 1, little-endian.
    pcx[8] = (uint8_t)(w - 1), pcx[9] = (uint8_t)((w - 1) >> 8);
    pcx[10] = (uint8_t)(h - 1), pcx[11] = (uint8_t)((h - 1) >> 8);
    // One plane, and the low byte of bytesPerLine; callers that need more set byte 67 themselves.
    pcx[65] = 1, pcx[66] = (uint8_t)bytesPerLine;
    pcx.insert(pcx.end(), rows.begin(), rows.end());
    // The byte 12 marks the 768-byte palette that follows the rows.
    pcx.push_back(12);
    pcx.insert(pcx.end(), rgb.begin(), rgb.end());
    return pcx;
}

class PictureTest : public CoreTest {
  protected:
    // Each test starts with no built-in data at all. Use only ever appends, so without this a file
    // from an earlier test could still be found.
    void SetUp() override {
        CoreTest::SetUp();
        files.clear();
        table.clear();
        DATA_SetFiles(NULL, 0);
    }
};

TEST_F(PictureTest, DataIsFoundByItsNameAloneByteForByte) {
    Use("effect/a.bin", {0, 1, 255});
    Use("effect/empty", {});
    int32_t size = -1;
    const uint8_t *a = DATA_Get("effect/a.bin", &size);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(a, a + size), (std::vector<uint8_t>{0, 1, 255}));
    EXPECT_NE(DATA_Get("effect/empty", &size), nullptr);
    EXPECT_EQ(size, 0);
    // Only the exact full name matches: the bare file name, one character short, a trailing space,
    // empty and null all give null. Each of them also sets size to 0.
    for (const char *missing : {"a.bin", "effect/a.bi", "effect/a.bin ", "", (const char *)NULL}) {
        size = -1;
        EXPECT_EQ(DATA_Get(missing, &size), nullptr) << (missing ? missing : "null");
        EXPECT_EQ(size, 0);
    }
}

TEST_F(PictureTest, AnIndexedPngKeepsItsIndicesAndPaletteExactly) {
    // 4 bits a pixel, an odd width (rows end mid-byte), and two entries of the same colour.
    std::vector<uint32_t> colours = {0xFF000000, 0xFF102030, 0x80FFFFFF, 0xFF102030};
    std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2, 1, 0, 3, 1, 2, 0, 1, 3, 0};
    // 15 indices at 4 bits fill 7.5 bytes, packed straight through the row ends. Row 2 starts
    // mid-byte: 0x32 gives index 2 as its fifth value.
    Use("pic.png", Png(5, 3, {0x01, 0x23, 0x32, 0x10, 0x31, 0x20, 0x13, 0x00}, colours, 4));
    int32_t w = 0, h = 0;
    ASSERT_EQ(PIC_Size("pic.png", &w, &h), 1) << FAIL_Reason();
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    std::vector<uint8_t> pixels(15, 0xEE);
    std::vector<uint32_t> palette(256, 0x12345678);
    ASSERT_EQ(PIC_Load("pic.png", pixels.data(), palette.data()), 1) << FAIL_Reason();
    EXPECT_EQ(pixels, indices);
    EXPECT_EQ(std::vector<uint32_t>(palette.begin(), palette.begin() + 4), colours);
    // Entries past the file's four are set to opaque black, overwriting the 0x12345678 fill.
    EXPECT_EQ(palette[4], 0xFF000000u);
    EXPECT_EQ(palette[255], 0xFF000000u);
}

// The largest side a picture may have is taken, one pixel more refused.
TEST_F(PictureTest, APngOfTheLargestSideIsTakenAndOneMoreRefused) {
    Use("wide.png", Png(16384, 1, std::vector<uint8_t>(16384, 0), {0xFF000000}, 8));
    // One byte larger than either picture needs, so the 16385-pixel file is refused by its header
    // rather than by a missing buffer.
    std::vector<uint8_t> pixels(16385);
    int32_t w = 0, h = 0;
    EXPECT_EQ(PIC_Size("wide.png", &w, &h), 1) << FAIL_Reason();
    EXPECT_EQ(w, 16384);
    EXPECT_EQ(PIC_Load("wide.png", pixels.data(), NULL), 1) << FAIL_Reason();
    Use("wider.png", Png(16385, 1, std::vector<uint8_t>(16385, 0), {0xFF000000}, 8));
    EXPECT_EQ(PIC_Load("wider.png", pixels.data(), NULL), 0);
    EXPECT_STREQ(FAIL_Reason(), "picture \"wider.png\": its header gives it more than 16384 pixels "
                                "a side");
}

// A program whose data holds no PNG is built without the decoder: a PNG is refused, named.
TEST_F(PictureTest, APngWithoutItsDecoderIsRefusedWithTheReason) {
    Use("pic.png", Png(1, 1, {0x00}, {0xFF000000}, 8));
    // With no decoder, even the size is refused, and w is set to 0. PIC_UsePng then puts the
    // decoder back.
    PIC_PngDecoder = NULL;
    int32_t w = 7, h = 7;
    EXPECT_EQ(PIC_Size("pic.png", &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_STREQ(FAIL_Reason(), "picture \"pic.png\": a PNG, and this program was built without "
                                "its decoder (no PNG file is in its DATA)");
    PIC_UsePng();
    EXPECT_EQ(PIC_Size("pic.png", &w, &h), 1) << FAIL_Reason();
}

TEST_F(PictureTest, AnEightBitPcxGivesItsIndicesAndItsPalette) {
    // 3 x 2 in rows of 4 bytes: a run of 5 crosses from the first row into the second.
    std::vector<uint8_t> rgb(768, 0);
    // Palette entry 1 is 255, 128, 1, giving 0xFFFF8001.
    rgb[3] = 255, rgb[4] = 128, rgb[5] = 1;
    rgb[0xC1 * 3] = 7;
    // A byte with its top two bits set is a count in its low six bits followed by a value. 0xC1
    // 0xC1 is one 0xC1, the only way to write a value of 0xC0 or more. 0x01 and 0x02 are literals,
    // and 0x09 fills row 1's fourth byte, past the width of 3. 0xC4 0x01 then gives four 0x01
    // bytes for row 2.
    Use("tex.pcx", Pcx(3, 2, 4, {0xC1, 0xC1, 0x01, 0x02, 0x09, 0xC4, 0x01, 0x05}, rgb));
    std::vector<uint8_t> pixels(6, 0xEE);
    std::vector<uint32_t> palette(256, 0);
    ASSERT_EQ(PIC_Load("tex.pcx", pixels.data(), palette.data()), 1) << FAIL_Reason();
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0xC1, 0x01, 0x02, 0x01, 0x01, 0x01}));
    EXPECT_EQ(palette[1], 0xFFFF8001u);
    EXPECT_EQ(palette[0xC1], 0xFF070000u);
}

struct DepthCase {
    int32_t depth;
    // At 16 bits, 0xFF, 0x80, 0x40 become 31, 32 and 8 (5, 6 and 5 bits), that is 0xFC08, stored
    // low byte first. At 24 bits the order is blue, green, red, and at 32 bits alpha 0xFF follows.
    std::vector<uint8_t> first; // the bytes of the first pixel, 0xFF8040 with alpha 255
};

class DepthTest : public PictureTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthTest, TrueColourAndPalettedPicturesTakeTheFramesFormat) {
    VIS_Depth = GetParam().depth;
    Use("rgb.png", Png(2, 1, {0xFF, 0x80, 0x40, 0, 0, 0}, {}, 8));
    // Index 1 in the first pixel picks 0xFFFF8040, so both files must give the same first pixel.
    Use("indexed.png", Png(2, 1, {1, 0}, {0xFF000000, 0xFFFF8040}, 8));
    int32_t bytes = VIS_Depth / 8;
    for (const char *name : {"rgb.png", "indexed.png"}) {
        // One byte past two pixels at the frame's depth, holding 0xEE to catch a write past the
        // picture.
        std::vector<uint8_t> pixels(2 * bytes + 1, 0xEE);
        ASSERT_EQ(PIC_Load(name, pixels.data(), NULL), 1) << FAIL_Reason();
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + bytes), GetParam().first)
            << name;
        EXPECT_EQ(pixels[2 * bytes], 0xEE) << name << ": written past the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest,
                         ::testing::Values(DepthCase{16, {0x08, 0xFC}}, // 11111 100000 01000
                                           DepthCase{24, {0x40, 0x80, 0xFF}},
                                           DepthCase{32, {0x40, 0x80, 0xFF, 0xFF}}));

struct BadCase {
    const char *name;
    // For "Missing" no file is added, so the name is not found at all.
    std::function<std::vector<uint8_t>()> bytes; // null: no such data
    int32_t depth;
    const char *reason;
};

class BadPictureTest : public PictureTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPictureTest, SaysWhyAndLeavesThePixelsAlone) {
    const BadCase &c = GetParam();
    VIS_Depth = c.depth;
    if (c.bytes)
        Use("bad", c.bytes());
    // Far more than 4 x 4 needs at any depth; all of it must still hold 0xEE after the refusal.
    std::vector<uint8_t> pixels(64 * 64 * 4, 0xEE);
    EXPECT_EQ(PIC_LoadSized("bad", pixels.data(), 4, 4, NULL), 0);
    if (c.reason) // else the decoder's own words, whatever they are
        EXPECT_EQ(std::string(FAIL_Reason()), std::string("picture \"bad\": ") + c.reason);
    else
        EXPECT_GT(strlen(FAIL_Reason()), strlen("picture \"bad\": ")) << FAIL_Reason();
    EXPECT_EQ(pixels, std::vector<uint8_t>(64 * 64 * 4, 0xEE));
}

static std::vector<uint8_t> Truncated() {
    // Cutting the last 20 bytes takes off the end of the file, so the decoder itself fails and
    // gives its own reason.
    std::vector<uint8_t> png = Png(4, 4, std::vector<uint8_t>(16, 1), {0xFF000000, 0xFFFFFFFF}, 8);
    png.resize(png.size() - 20);
    return png;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictureTest,
    ::testing::Values(
        BadCase{"Missing", nullptr, 8,
                "no data of that name is built into the program (the DATA of its add_effect line)"},
        BadCase{"NotAPicture",
                [] {
                    return std::vector<uint8_t>{'h', 'i'};
                },
                8, "not a PNG or PCX picture"},
        BadCase{"TruncatedPng", Truncated, 8, nullptr},
        BadCase{"TrueColourIntoEightBits",
                [] {
                    return Png(1, 1, {1, 2, 3}, {}, 8);
                },
                8,
                "a true-colour picture cannot be drawn by an 8-bit effect; save it with a "
                "palette (indexed PNG or PCX)"},
        BadCase{"LargerThanAsked",
                [] { return Png(5, 4, std::vector<uint8_t>(20, 0), {0xFF000000}, 8); }, 32,
                "it is 5 x 4 pixels, not the 4 x 4 asked"},
        BadCase{"SmallerThanAsked",
                [] { return Png(3, 4, std::vector<uint8_t>(12, 0), {0xFF000000}, 8); }, 8,
                "it is 3 x 4 pixels, not the 4 x 4 asked"},
        BadCase{"GreyIntoEightBits", [] { return Png(4, 4, std::vector<uint8_t>(16, 9), {}, 8, LCT_GREY); },
                8,
                "a grey picture cannot be drawn by an 8-bit effect; save it with a palette "
                "(indexed PNG or PCX)"},
        BadCase{"PcxPastTheSideCap",
                [] {
                    std::vector<uint8_t> pcx = Pcx(2, 2, 2, {0xC4, 0}, std::vector<uint8_t>(768));
                    // A 20000 x 20000 header over a few bytes of data: the side cap must refuse it
                    // before any decoding.
                    pcx[8] = pcx[10] = (20000 - 1) & 255; // 20000 x 20000 in 900 bytes
                    pcx[9] = pcx[11] = (20000 - 1) >> 8;
                    pcx[66] = 20000 & 255, pcx[67] = 20000 >> 8;
                    return pcx;
                },
                8, "its header gives it more than 16384 pixels a side"},
        BadCase{"PcxPastTheMemoryCap",
                [] {
                    std::vector<uint8_t> pcx = Pcx(2, 2, 2, {0xC4, 0}, std::vector<uint8_t>(768));
                    // Each side is within the 16384 cap, so this refusal comes from the memory
                    // cap.
                    pcx[8] = pcx[10] = (16000 - 1) & 255; // 16000 x 16000: 1 GB of pixels
                    pcx[9] = pcx[11] = (16000 - 1) >> 8;
                    pcx[66] = 16000 & 255, pcx[67] = 16000 >> 8;
                    return pcx;
                },
                8, "it is 16000 x 16000 pixels, more than the 256 MB a picture may take"},
        BadCase{"PcxWithoutPalette",
                [] {
                    // 0xD0 0x00 is a run of 16 zeros, enough for 4 x 4. Nothing follows the marker
                    // 12, so there is no palette.
                    return Pcx(4, 4, 4, {0xD0, 0}, {});
                },
                8, "it has no 256-colour palette at its end"},
        BadCase{"PcxOfThreePlanes",
                [] {
                    std::vector<uint8_t> pcx = Pcx(2, 2, 2, {0xC4, 0}, std::vector<uint8_t>(768));
                    // Three planes, asked for at 32 bits: still refused.
                    pcx[65] = 3;
                    return pcx;
                },
                32, "only 8-bit PCX pictures with one plane and a palette are read"}),
    [](const ::testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

TEST_F(PictureTest, APcxWhoseRowsEndEarlySaysSo) {
    // A single run of four zeros, where 4 rows of 4 bytes need 16.
    Use("short.pcx", Pcx(4, 4, 4, {0xC4, 0}, std::vector<uint8_t>(768)));
    std::vector<uint8_t> pixels(16);
    EXPECT_EQ(PIC_Load("short.pcx", pixels.data(), NULL), 0);
    EXPECT_STREQ(FAIL_Reason(), "picture \"short.pcx\": the picture's data ends early");
}

TEST_F(PictureTest, PaletteFilesOfEachKind) {
    std::vector<uint8_t> vga(768, 0), full(768, 0);
    // vga.pal keeps every component within 0..63 and is widened to 0..255 when no depth is given.
    // full.pal holds 255 and is taken as it is.
    vga[3] = 63, vga[4] = 32, vga[5] = 1;
    full[3] = 255, full[4] = 32, full[5] = 1;
    Use("vga.pal", vga);
    Use("full.pal", full);
    // JASC text: header, version 0100, a count of 2, then one entry per line. Entries past the
    // count come out as opaque black, as table[2] shows.
    std::string jasc = "JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n255 128 0\r\n";
    Use("jasc.pal", std::vector<uint8_t>(jasc.begin(), jasc.end()));
    uint32_t table[256];
    ASSERT_EQ(PAL_Load("vga.pal", table), 1) << FAIL_Reason();
    EXPECT_EQ(table[1], 0xFFFF8204u); // 63 -> 255, 32 -> 130, 1 -> 4: 0..63 spread over 0..255
    ASSERT_EQ(PAL_Load("full.pal", table), 1);
    EXPECT_EQ(table[1], 0xFFFF2001u);
    // With 8 bits said, the 6-bit values stay as they are: 63, 32, 1.
    ASSERT_EQ(PAL_LoadBits("vga.pal", table, 8), 1); // said to be 8-bit: taken as it is
    EXPECT_EQ(table[1], 0xFF3F2001u);
    ASSERT_EQ(PAL_Load("jasc.pal", table), 1) << FAIL_Reason();
    EXPECT_EQ(table[0], 0xFF010203u);
    EXPECT_EQ(table[1], 0xFFFF8000u);
    EXPECT_EQ(table[2], 0xFF000000u);
}

TEST_F(PictureTest, BadPaletteFilesSayWhyAndLeaveTheTableAlone) {
    // The second entry's 300 is past 255, and the version 0200 is not 0100.
    std::string badEntry = "JASC-PAL\n0100\n2\n1 2 3\n300 0 0\n", badHead = "JASC-PAL\n0200\n";
    Use("entry.pal", std::vector<uint8_t>(badEntry.begin(), badEntry.end()));
    Use("head.pal", std::vector<uint8_t>(badHead.begin(), badHead.end()));
    // One byte short of 768, and not JASC text either.
    Use("short.pal", std::vector<uint8_t>(767, 1));
    // 200 is above 63, which is refused only because 6 bits are said.
    Use("bright.pal", std::vector<uint8_t>(768, 200));
    struct {
        const char *name;
        int32_t bits;
        const char *reason;
    } cases[] = {
        {"entry.pal", 0, "an entry of its JASC text is missing or outside 0..255"},
        {"head.pal", 0, "its JASC header is not \"JASC-PAL\", \"0100\" and a count of 1 to 256"},
        {"short.pal", 0, "neither 768 bytes of red, green and blue nor JASC text"},
        {"bright.pal", 6, "it was said to be 6-bit, but holds components above 63"},
        {"none.pal", 0,
         "no data of that name is built into the program (the DATA of its "
         "add_effect line)"},
    };
    for (const auto &c : cases) {
        uint32_t table[256];
        // Filled with 0xAB so that any partial write before the refusal would show.
        memset(table, 0xAB, sizeof table);
        EXPECT_EQ(PAL_LoadBits(c.name, table, c.bits), 0) << c.name;
        EXPECT_EQ(std::string(FAIL_Reason()), std::string("palette \"") + c.name + "\": " + c.reason);
        EXPECT_EQ(table[0], 0xABABABABu) << c.name;
    }
}

// The reason given in VIS_Init reaches the box, under the step's name; a reason the effect got
// past is forgotten.
TEST_F(PictureTest, TheBoxSaysWhyTheEffectCouldNotStart) {
    // VIS_Init fails after asking for a picture that is not built in. The box must carry that
    // reason after "VIS_Init: ", and the program returns 1.
    fake::script.visInit = 0;
    fake::script.onInit = [] { PIC_Size("effect/texture.png", NULL, NULL); };
    EXPECT_EQ(RunWinMain(), 1);
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{
                  "ERROR|VIS_Init: picture \"effect/texture.png\": no data of that name is "
                  "built into the program (the DATA of its add_effect line)|48|0"}));
}

TEST_F(PictureTest, AReasonWithoutAFailureIsForgotten) {
    // A reason is given but the effect still starts, so after start-up the reason is empty and no
    // box is shown.
    fake::script.onInit = [] { FAIL_Say("tried the other file"); };
    ASSERT_EQ(HOST_StartUp(NULL), 1);
    EXPECT_STREQ(FAIL_Reason(), "");
    EXPECT_TRUE(Boxes().empty());
}
