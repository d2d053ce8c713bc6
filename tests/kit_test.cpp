// The kit's drawing against small pictures drawn by hand, at 8 and 32 bits; the fill rule on
// shared edges; blits; the rows over threads; and hostile input that must neither crash nor
// write outside the frame.
#include "fxframe.h"

#include <gtest/gtest.h>

#include <math.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <string.h>
#include <unistd.h>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

// A frame inside a larger block, so that a write outside it is seen: guard rows above and below,
// guard pixels past each row's end.
struct Guarded {
    std::vector<uint8_t> block;
    FX_Frame frame;
    int bytes;
    Guarded(int w, int h, int depth) : bytes(depth / 8) {
        int pitch = (w + 3) * bytes;
        block.assign((size_t)pitch * (h + 2), 0xA5);
        frame = FX_Frame{block.data() + pitch, w, h, pitch, depth, NULL};
        for (int y = 0; y < h; y++)
            memset(frame.pixels + (size_t)y * pitch, 0, (size_t)w * bytes);
    }
    bool GuardsWhole() const {
        for (size_t i = 0; i < block.size(); i++) {
            size_t row = i / frame.pitch, col = i % frame.pitch;
            bool inside = row >= 1 && row <= (size_t)frame.height && col < (size_t)frame.width * bytes;
            if (!inside && block[i] != 0xA5)
                return false;
        }
        return true;
    }
    // The frame as text: '.' for 0, '#' for the colour drawn (another colour: '?').
    std::string Picture(uint32_t color) const {
        std::string out;
        for (int y = 0; y < frame.height; y++) {
            for (int x = 0; x < frame.width; x++) {
                uint32_t p = DRAW_GetPixel(&frame, x, y);
                out += p == 0 ? '.' : p == color ? '#' : '?';
            }
            out += '\n';
        }
        return out;
    }
};

struct Fill {
    const char *name;
    std::function<void(FX_Frame *, uint32_t)> draw;
    const char *picture;
};

static const Fill Fills[] = {
    {"line", [](FX_Frame *f, uint32_t c) { DRAW_Line(f, 0.5f, 0.5f, 10.5f, 4.5f, c); },
     "##..........\n..##........\n....###.....\n.......##...\n.........##.\n"
     "............\n............\n............\n"},
    {"line clipped", [](FX_Frame *f, uint32_t c) { DRAW_Line(f, 2.5f, 7.5f, 3.5f, -20.f, c); },
     "..#.........\n..#.........\n..#.........\n..#.........\n..#.........\n"
     "..#.........\n..#.........\n..#.........\n"},
    {"rectangles", [](FX_Frame *f, uint32_t c) {
         DRAW_Rect(f, -2, 1, 6, 5, c, 0);
         DRAW_Rect(f, 7, 5, 10, 10, c, 1);
     },
     "............\n####........\n...#........\n...#........\n...#........\n"
     "####...#####\n.......#####\n.......#####\n"},
    {"disc", [](FX_Frame *f, uint32_t c) { DRAW_Circle(f, 6, 4, 3.5f, c, 1); },
     "............\n....####....\n...######...\n...######...\n...######...\n"
     "...######...\n....####....\n............\n"},
    {"circle", [](FX_Frame *f, uint32_t c) { DRAW_Circle(f, 6, 4, 3, c, 0); },
     "............\n....####....\n...#....#...\n...#....#...\n...#....#...\n"
     "...#....#...\n....####....\n............\n"},
    {"circle cut by the edge", [](FX_Frame *f, uint32_t c) { DRAW_Circle(f, -1, 4, 3, c, 0); },
     "............\n#...........\n.#..........\n.#..........\n.#..........\n"
     ".#..........\n#...........\n............\n"},
    {"triangle", [](FX_Frame *f, uint32_t c) {
         FX_Vertex a = {1, 1, 0, 1, 0, 0, c}, b = {11, 3, 0, 1, 0, 0, c}, d = {4, 8, 0, 1, 0, 0, c};
         DRAW_FlatTriangle(f, &a, &b, &d);
     },
     "............\n.##.........\n..######....\n..########..\n..#######...\n"
     "...####.....\n...###......\n....#.......\n"},
};

TEST(KitFills, EachAgainstItsPictureAtBothDepths) {
    for (const Fill &fill : Fills)
        for (int depth : {8, 32}) {
            Guarded g(12, 8, depth);
            uint32_t color = depth == 8 ? 7 : 0x123456;
            fill.draw(&g.frame, color);
            EXPECT_EQ(g.Picture(color), fill.picture) << fill.name << " at " << depth << " bits";
            EXPECT_TRUE(g.GuardsWhole()) << fill.name;
        }
}

TEST(KitFills, GouraudBlendsTheCornersAcrossTheTriangle) {
    Guarded g(12, 8, 8);
    FX_Vertex a = {2, 1, 0, 1, 0, 0, 0}, b = {10, 1, 0, 1, 0, 0, 200}, c = {2, 7, 0, 1, 0, 0, 100};
    DRAW_GouraudTriangle(&g.frame, &a, &b, &c);
    // The value at a pixel's centre: 25 a pixel across, 100 / 6 a pixel down, from 0 at (2, 1).
    for (int y = 1; y < 7; y++)
        for (int x = 2; x < 10; x++) {
            uint32_t p = DRAW_GetPixel(&g.frame, x, y);
            if (p) {
                EXPECT_NEAR(p, 25 * (x - 1.5) + 100.0 / 6 * (y - 0.5), 1) << x << "," << y;
            }
        }
    Guarded c32(12, 8, 32);
    a.color = 0xFF0000, b.color = 0x00FF00, c.color = 0x0000FF;
    DRAW_GouraudTriangle(&c32.frame, &a, &b, &c);
    uint32_t p = DRAW_GetPixel(&c32.frame, 2, 1); // next to the red corner
    EXPECT_GT(p >> 16 & 255, 200u);
    EXPECT_LT(p >> 8 & 255, 40u);
}

// The pixels of a w x h frame that a triangle draws, counted into hits.
static void Count(std::vector<int> &hits, int w, int h, FX_Vertex a, FX_Vertex b, FX_Vertex c) {
    Guarded g(w, h, 8);
    DRAW_FlatTriangle(&g.frame, &a, &b, &c);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            hits[y * w + x] += DRAW_GetPixel(&g.frame, x, y) != 0;
}

static double Side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

TEST(KitFills, TrianglesSharingEdgesDrawEachPixelOnce) {
    // Fans of triangles around a point (every edge shared by two of them, some through pixel
    // centres exactly) cover their polygon: no pixel twice, none inside it missed.
    srand(7);
    const int w = 40, h = 40;
    for (int round = 0; round < 60; round++) {
        double cx = 20 + (rand() % 200 - 100) / 16.0, cy = 20 + (rand() % 200 - 100) / 16.0;
        bool grid = round % 3 == 0; // corners on pixel centres and edges
        int n = 3 + round % 6;
        std::vector<FX_Vertex> ring;
        for (int i = 0; i < n; i++) {
            double angle = 6.283185307179586 * (i + (rand() % 50) / 100.0) / n;
            double r = 8 + rand() % 10;
            float x = (float)(cx + r * cos(angle)), y = (float)(cy + r * sin(angle));
            if (grid)
                x = floorf(x) + 0.5f, y = floorf(y);
            ring.push_back({x, y, 0, 1, 0, 0, 1});
        }
        FX_Vertex centre = {grid ? floorf((float)cx) + 0.5f : (float)cx,
                            grid ? floorf((float)cy) + 0.5f : (float)cy, 0, 1, 0, 0, 1};
        std::vector<int> hits(w * h, 0);
        for (int i = 0; i < n; i++)
            Count(hits, w, h, centre, ring[i], ring[(i + 1) % n]);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                ASSERT_LE(hits[y * w + x], 1) << "round " << round << " pixel " << x << "," << y;
                // Inside one of the fan's triangles by more than the corners' snapping to
                // sixteenths of a pixel can move an edge: it must have been drawn.
                double px = x + 0.5, py = y + 0.5;
                for (int i = 0; i < n; i++) {
                    const FX_Vertex &a = centre, &b = ring[i], &c = ring[(i + 1) % n];
                    double s = Side(a.x, a.y, b.x, b.y, c.x, c.y) > 0 ? 1 : -1;
                    double e0 = s * Side(a.x, a.y, b.x, b.y, px, py) / hypot(b.x - a.x, b.y - a.y);
                    double e1 = s * Side(b.x, b.y, c.x, c.y, px, py) / hypot(c.x - b.x, c.y - b.y);
                    double e2 = s * Side(c.x, c.y, a.x, a.y, px, py) / hypot(a.x - c.x, a.y - c.y);
                    if (e0 > 0.06 && e1 > 0.06 && e2 > 0.06) {
                        ASSERT_EQ(hits[y * w + x], 1) << "round " << round << " missed " << x
                                                      << "," << y;
                    }
                }
            }
    }
}

TEST(KitFills, TheDepthBufferKeepsTheNearer) {
    FX_Frame f;
    ASSERT_EQ(FX_FrameNew(&f, 16, 16, 32, 1), 1);
    FX_Vertex a = {0, 0, 0.5f, 1, 0, 0, 0xFF}, b = {16, 0, 0.5f, 1, 0, 0, 0xFF},
              c = {0, 16, 0.5f, 1, 0, 0, 0xFF};
    FX_Vertex d = {0, 0, 0.2f, 1, 0, 0, 0xFF00}, e = {16, 0, 0.9f, 1, 0, 0, 0xFF00},
              g = {0, 16, 0.2f, 1, 0, 0, 0xFF00};
    DRAW_FlatTriangle(&f, &a, &b, &c);
    DRAW_FlatTriangle(&f, &d, &e, &g); // nearer on the left, farther on the right
    EXPECT_EQ(DRAW_GetPixel(&f, 1, 1), 0xFF00u);
    EXPECT_EQ(DRAW_GetPixel(&f, 13, 1), 0xFFu);
    DRAW_ClearDepth(&f);
    DRAW_FlatTriangle(&f, &a, &b, &c);
    EXPECT_EQ(DRAW_GetPixel(&f, 1, 1), 0xFFu);
    FX_FrameFree(&f);
    EXPECT_EQ(f.pixels, nullptr);
}

TEST(KitBlits, EachModeAtBothDepths) {
    struct Case {
        int depth, mode;
        uint32_t under, over, key, want;
    } cases[] = {
        {32, DRAW_COPY, 0x102030, 0x405060, 0, 0x405060},
        {32, DRAW_KEY, 0x102030, 0xFF00FF, 0xFF00FF, 0x102030},
        {32, DRAW_KEY, 0x102030, 0x405060, 0xFF00FF, 0x405060},
        {32, DRAW_ADD, 0x10F030, 0x402060, 0, 0x50FF90},
        {32, DRAW_ALPHA, 0x000000, 0x80FF0000, 0, 0x800000},
        {32, DRAW_ALPHA, 0x0000FF, 0x00FF0000, 0, 0x0000FF},
        {8, DRAW_COPY, 3, 9, 0, 9},
        {8, DRAW_KEY, 3, 9, 9, 3},
        {8, DRAW_ADD, 200, 100, 0, 255},
        {8, DRAW_ALPHA, 3, 9, 0, 9},
    };
    for (const Case &c : cases) {
        Guarded dst(6, 4, c.depth), src(3, 3, c.depth);
        DRAW_Clear(&dst.frame, c.under);
        DRAW_Clear(&src.frame, c.over);
        DRAW_Blit(&dst.frame, 4, 2, &src.frame, c.mode, c.key); // hangs off the corner
        EXPECT_EQ(DRAW_GetPixel(&dst.frame, 4, 2), c.want) << c.depth << " bits, mode " << c.mode;
        EXPECT_EQ(DRAW_GetPixel(&dst.frame, 3, 2), c.under);
        EXPECT_TRUE(dst.GuardsWhole());
    }
}

TEST(KitBlits, RotoZoomAndFeedbackTakePixelsFromWhereTheyShould) {
    Guarded src(8, 8, 32), dst(8, 8, 32);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            DRAW_Pixel(&src.frame, x, y, (uint32_t)(x << 8 | y | 0x100000));
    // Not turned, not scaled, centred: the source as it is.
    DRAW_RotoZoom(&dst.frame, 4, 4, &src.frame, 0, 1, DRAW_COPY, 0);
    EXPECT_EQ(dst.Picture(0), src.Picture(0)) << "the same picture";
    EXPECT_EQ(DRAW_GetPixel(&dst.frame, 5, 2), DRAW_GetPixel(&src.frame, 5, 2));
    // A quarter turn: the top row comes down the left side or the right, each pixel once.
    DRAW_RotoZoom(&dst.frame, 4, 4, &src.frame, 1.5707963f, 1, DRAW_COPY, 0);
    uint32_t top = DRAW_GetPixel(&src.frame, 3, 0);
    EXPECT_TRUE(DRAW_GetPixel(&dst.frame, 0, 4) == top || DRAW_GetPixel(&dst.frame, 7, 3) == top ||
                DRAW_GetPixel(&dst.frame, 0, 3) == top || DRAW_GetPixel(&dst.frame, 7, 4) == top);
    // Twice the size: each source pixel a 2 x 2 block about the centre.
    DRAW_RotoZoom(&dst.frame, 4, 4, &src.frame, 0, 2, DRAW_COPY, 0);
    EXPECT_EQ(DRAW_GetPixel(&dst.frame, 4, 4), DRAW_GetPixel(&src.frame, 4, 4));
    EXPECT_EQ(DRAW_GetPixel(&dst.frame, 5, 5), DRAW_GetPixel(&src.frame, 4, 4));
    EXPECT_EQ(DRAW_GetPixel(&dst.frame, 6, 6), DRAW_GetPixel(&src.frame, 5, 5));
    // The feedback at half strength: each channel halved, in place.
    DRAW_Feedback(&dst.frame, &src.frame, 1, 0, 0.5f);
    EXPECT_EQ(DRAW_GetPixel(&dst.frame, 6, 2), (uint32_t)(0x080000 | 3 << 8 | 1));
    // Into itself it is refused: nothing changes.
    std::string before = dst.Picture(0);
    DRAW_Feedback(&dst.frame, &dst.frame, 1, 0, 0.5f);
    EXPECT_EQ(dst.Picture(0), before);
    EXPECT_TRUE(dst.GuardsWhole());
}

// A fade past 1, however large (even one no integer holds), is full; below 0 black.
TEST(KitBlits, FeedbackClampsItsFade) {
    Guarded full(6, 6, 32), last(6, 6, 32);
    DRAW_Clear(&last.frame, 0x00808080);
    DRAW_Feedback(&full.frame, &last.frame, 1, 0, 1);
    for (float fade : {2.0f, 1e7f, 1e10f, INFINITY, -1.0f, -INFINITY}) {
        Guarded g(6, 6, 32);
        DRAW_Feedback(&g.frame, &last.frame, 1, 0, fade);
        uint32_t want = fade > 0 ? DRAW_GetPixel(&full.frame, 3, 3) : 0;
        EXPECT_EQ(DRAW_GetPixel(&g.frame, 3, 3), want) << fade;
    }
}

// A null matrix is the identity, as the rest of the kit takes nulls without a crash.
TEST(KitMath, ANullMatrixLeavesPointsAndDirectionsAsTheyAre) {
    FX_Vec3 p = {1, 2, 3};
    float out[4] = {9, 9, 9, 9};
    M3D_Apply(NULL, p, out);
    EXPECT_EQ(std::vector<float>(out, out + 4), std::vector<float>({1, 2, 3, 1}));
    FX_Mat4 m = M3D_Identity();
    M3D_Apply(&m, p, NULL);
    FX_Vec3 d = M3D_Turn(NULL, p);
    EXPECT_EQ(std::vector<float>({d.x, d.y, d.z}), std::vector<float>({1, 2, 3}));
}

TEST(KitBlits, BoxBlurMeansTheSquareAroundEachPixel) {
    for (int depth : {8, 32}) {
        Guarded g(9, 7, depth);
        uint32_t white = depth == 8 ? 90 : 0x5A5A5A;
        DRAW_Pixel(&g.frame, 4, 3, white);
        DRAW_BoxBlur(&g.frame, 1);
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 9; x++) {
                uint32_t want = abs(x - 4) <= 1 && abs(y - 3) <= 1 ? 10 : 0;
                uint32_t p = DRAW_GetPixel(&g.frame, x, y);
                EXPECT_EQ(p & 255, want) << depth << " bits at " << x << "," << y;
                if (depth == 32) {
                    EXPECT_EQ(p, want * 0x010101u);
                }
            }
        // At the corner the window is the part inside: a flat frame stays flat.
        DRAW_Clear(&g.frame, depth == 8 ? 40 : 0x282828);
        DRAW_BoxBlur(&g.frame, 3);
        EXPECT_EQ(DRAW_GetPixel(&g.frame, 0, 0) & 255, 40u);
        EXPECT_TRUE(g.GuardsWhole());
    }
}

TEST(KitPalette, GradientsAndBlends) {
    uint32_t table[256] = {0}, other[256], mixed[256];
    DRAW_Gradient(table, 10, 20, 0xFF000000, 0xFFFF8000);
    EXPECT_EQ(table[10], 0xFF000000u);
    EXPECT_EQ(table[20], 0xFFFF8000u);
    EXPECT_EQ(table[15], 0xFF804000u);
    EXPECT_EQ(table[21], 0u);
    DRAW_Gradient(table, -5, 300, 0, 0xFFFFFFFF); // clipped to the table
    EXPECT_EQ(table[255], 0xFFFFFFFFu);
    for (int i = 0; i < 256; i++)
        other[i] = 0xFF0000FF;
    DRAW_BlendPalette(mixed, table, other, 0.25f);
    EXPECT_EQ(mixed[0] & 255, 64u);
    DRAW_BlendPalette(mixed, table, other, NAN); // refused
    EXPECT_EQ(mixed[0] & 255, 64u);
}

// ---- Rows over threads --------------------------------------------------------------------

struct Plasma {
    FX_Frame *frame;
    std::atomic<int> *seen; // each row's visits
};

static void PlasmaRows(int32_t first, int32_t end, void *user) {
    Plasma *p = (Plasma *)user;
    for (int32_t y = first; y < end; y++) {
        p->seen[y]++;
        for (int32_t x = 0; x < p->frame->width; x++)
            DRAW_Pixel(p->frame, x, y,
                       (uint32_t)(128 + 60 * sinf(x * 0.05f) + 60 * sinf(y * 0.07f + x * 0.01f)));
    }
}

TEST(KitRows, AnyCountOfThreadsDrawsTheFrameOfOnePlainLoop) {
    const int w = 300, h = 211;
    Guarded plain(w, h, 32);
    std::vector<std::atomic<int>> seen(h);
    Plasma p = {&plain.frame, seen.data()};
    PlasmaRows(0, h, &p);
    for (int threads : {1, 2, 7}) {
        EXPECT_EQ(PAR_Threads(threads), threads);
        for (int round = 0; round < 20; round++) { // back to back, then after a rest
            Guarded split(w, h, 32);
            for (auto &s : seen)
                s = 0;
            Plasma q = {&split.frame, seen.data()};
            PAR_Rows(h, PlasmaRows, &q);
            for (int y = 0; y < h; y++)
                ASSERT_EQ(seen[y].load(), 1) << threads << " threads, row " << y;
            ASSERT_EQ(memcmp(split.block.data(), plain.block.data(), plain.block.size()), 0)
                << threads << " threads";
            if (round == 10)
                usleep(20000); // the workers asleep by now
        }
    }
    PAR_Threads(0);
}

static std::atomic<int> nestedRows;
static void Inner(int32_t first, int32_t end, void *) { nestedRows += end - first; }
static void Outer(int32_t first, int32_t end, void *) {
    for (int32_t y = first; y < end; y++)
        PAR_Rows(10, Inner, NULL);
}

TEST(KitRows, ACallFromInsideABandRunsThereAndFewRowsAreFine) {
    PAR_Threads(4);
    nestedRows = 0;
    PAR_Rows(5, Outer, NULL);
    EXPECT_EQ(nestedRows.load(), 50);
    nestedRows = 0;
    PAR_Rows(1, Inner, NULL); // fewer rows than threads
    PAR_Rows(0, Inner, NULL);
    PAR_Rows(-3, Inner, NULL);
    PAR_Rows(3, NULL, NULL);
    EXPECT_EQ(nestedRows.load(), 1);
    EXPECT_EQ(PAR_Threads(1000), 64);
    PAR_Threads(0);
}

// Two threads whose first PAR_Rows calls come at once start one pool, which ends at exit: twenty
// fresh processes of this test (FX_PAR_FIRST set), each ending within seconds.
static void FirstRows(int32_t first, int32_t end, void *user) {
    ((std::atomic<int32_t> *)user)->fetch_add(end - first);
}

static void FirstCallsAtOnce(void) {
    alarm(10); // a process that hangs ends with SIGALRM, seen by the test
    PAR_Threads(4);
    static std::atomic<int32_t> rows{0}, go{0};
    auto call = [](void *) -> void * {
        while (!go.load()) {
        } // both let go at once
        PAR_Rows(400, FirstRows, &rows);
        return NULL;
    };
    pthread_t a, b;
    pthread_create(&a, NULL, call, NULL);
    pthread_create(&b, NULL, call, NULL);
    usleep(1000);
    go.store(1);
    pthread_join(a, NULL);
    pthread_join(b, NULL);
    exit(rows.load() == 800 ? 0 : 3);
}

// This program again, in a child, with a filter: by its own file, or through the emulator that
// runs it here (FX_TEST_EMULATOR: qemu-user, for a build for another processor).
static void RunAgain(const char *filter) {
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        _exit(4);
    self[length] = 0;
    const char *emulator = getenv("FX_TEST_EMULATOR");
    if (emulator && *emulator)
        execlp(emulator, emulator, self, filter, (char *)NULL);
    else
        execl(self, "kit", filter, (char *)NULL);
    _exit(4);
}

TEST(KitRows, FirstCallsFromTwoThreadsAtOnceStartOnePool) {
    if (getenv("FX_PAR_FIRST"))
        FirstCallsAtOnce();
    for (int run = 0; run < 20; run++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) { // this program afresh: no pool of the test process' own
            setenv("FX_PAR_FIRST", "1", 1);
            if (!freopen("/dev/null", "w", stdout))
                _exit(5);
            RunAgain("--gtest_filter=KitRows.FirstCallsFromTwoThreadsAtOnceStartOnePool");
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << ": ended by signal " << WTERMSIG(status);
        ASSERT_NE(WEXITSTATUS(status), 4) << "this program could not be started again";
        ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run << ": rows drawn other than once";
    }
}

TEST(KitRows, TheEnvironmentSetsTheDefault) {
    unsetenv("FX_THREADS");
    int32_t processors = PAR_Threads(0);
    setenv("FX_THREADS", "3", 1);
    EXPECT_EQ(PAR_Threads(0), 3);
    // Not a count the pool can have, read as every number the framework takes: the processors,
    // said once.
    testing::internal::CaptureStderr();
    for (const char *wrong : {"many", "1000", "99999999999", " 3", "+3", "0", "-2", "3.0"}) {
        setenv("FX_THREADS", wrong, 1);
        EXPECT_EQ(PAR_Threads(0), processors) << wrong;
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("FX_THREADS=\"many\" is not a count of threads from 1 to 64"),
              std::string::npos)
        << said;
    unsetenv("FX_THREADS");
    PAR_Threads(0);
}

// ---- Hostile input --------------------------------------------------------------------------

TEST(KitHostile, NothingIsWrittenOutsideTheFrame) {
    const float huge[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 2e6f, -2e6f, 3e9f};
    for (int depth : {8, 32}) {
        Guarded g(10, 10, depth), tex(4, 4, depth), empty(1, 1, depth);
        empty.frame.width = 0; // a texture of no size
        for (float v : huge) {
            FX_Vertex a = {v, 1, 0, 1, 0, 0, 1}, b = {9, v, 0, 1, v, v, 1}, c = {5, 9, v, v, 0, 1, 1};
            FX_Vertex d = {1, 1, 0, 1, v, 0, 1}, e = {900, 5, 0, 1, 1e9f, 0, 1}, f = {5, 9, 0, 1, 0, 1, 1};
            DRAW_FlatTriangle(&g.frame, &a, &b, &c);
            DRAW_GouraudTriangle(&g.frame, &a, &b, &c);
            DRAW_TexturedTriangle(&g.frame, &d, &e, &f, &tex.frame);
            DRAW_TexturedTriangle(&g.frame, &a, &b, &c, &tex.frame);
            DRAW_Line(&g.frame, v, 0, 5, v, 1);
            DRAW_Line(&g.frame, -1e5f, -3, 1e5f, 4, 1); // far out, yet crossing: clipped
            DRAW_Circle(&g.frame, v, 5, 3, 1, 1);
            DRAW_Circle(&g.frame, 5, 5, v, 1, 0);
            DRAW_RotoZoom(&g.frame, v, 5, &tex.frame, v, v, DRAW_COPY, 0);
            DRAW_RotoZoom(&g.frame, 5, 5, &tex.frame, 0, 1e-9f, DRAW_COPY, 0);
            DRAW_Feedback(&g.frame, &tex.frame, v, v, v); // not the frame's size: refused
            TEXT_Draw(&g.frame, NULL, (int32_t)fmaxf(fminf(v, 2e9f), -2e9f), 2, "Hello", 1);
        }
        DRAW_Rect(&g.frame, INT32_MAX - 2, INT32_MAX - 2, INT32_MAX, INT32_MAX, 1, 1);
        DRAW_Rect(&g.frame, -INT32_MAX, -INT32_MAX, INT32_MAX, INT32_MAX, 1, 0);
        DRAW_Blit(&g.frame, INT32_MAX, INT32_MIN, &tex.frame, DRAW_COPY, 0);
        DRAW_Blit(&g.frame, 8, 8, &tex.frame, 99, 0); // no such mode
        DRAW_TexturedTriangle(&g.frame, NULL, NULL, NULL, &tex.frame);
        FX_Vertex a = {0, 0, 0, 1, 0, 0, 1}, b = {9, 0, 0, 1, 1, 0, 1}, c = {0, 9, 0, 1, 0, 1, 1};
        DRAW_TexturedTriangle(&g.frame, &a, &b, &c, &empty.frame);
        DRAW_TexturedTriangle(&g.frame, &a, &b, &c, NULL);
        DRAW_BoxBlur(&g.frame, INT32_MAX);
        DRAW_BoxBlur(&g.frame, -4);
        TEXT_Draw(&g.frame, NULL, 8, 8, "\xff\x01 wide text off the edge", 1);
        EXPECT_TRUE(g.GuardsWhole()) << depth << " bits";
        // The null frame and a frame of no depth the kit draws.
        DRAW_Clear(NULL, 1);
        DRAW_Line(NULL, 0, 0, 5, 5, 1);
        DRAW_FlatTriangle(NULL, &a, &b, &c);
        EXPECT_EQ(DRAW_Mesh(NULL, NULL, 0, NULL, 0, NULL, NULL), 0);
        EXPECT_EQ(TEXT_Draw(NULL, NULL, 0, 0, "x", 1), 0);
        FX_Frame odd = g.frame;
        odd.depth = 16;
        DRAW_Clear(&odd, 1);
        // A width whose row overflows 32 bits (0x40000001 x 4 bytes) does not pass the check
        // of the pitch.
        FX_Frame wide = g.frame;
        wide.width = 0x40000001;
        wide.depth = 32;
        DRAW_Clear(&wide, 1);
        DRAW_Rect(&wide, 0, 0, 8, 8, 1, 1);
        EXPECT_TRUE(g.GuardsWhole());
    }
    FX_Frame made;
    EXPECT_EQ(FX_FrameNew(&made, 0, 10, 32, 0), 0);
    EXPECT_EQ(FX_FrameNew(&made, 10, 10, 24, 0), 0);
    EXPECT_EQ(FX_FrameNew(&made, 100000, 10, 8, 0), 0);
    EXPECT_EQ(made.pixels, nullptr);
    EXPECT_STRNE(FAIL_Reason(), "");
}

TEST(KitFills, AFlatTexturedQuadShowsTheTexelUnderEachPixelCentre) {
    // u from -1.5 to 2.5 across 40 pixels (the texture repeating, from the left of 0), v from 0
    // to 1 down 20; a texture of powers of two and one of none, at both depths.
    struct Size {
        int w, h;
    } sizes[] = {{8, 8}, {6, 10}};
    for (Size size : sizes)
        for (int depth : {8, 32}) {
            Guarded tex(size.w, size.h, depth), g(40, 20, depth);
            for (int v = 0; v < size.h; v++)
                for (int u = 0; u < size.w; u++)
                    DRAW_Pixel(&tex.frame, u, v, (uint32_t)(1 + u + v * 16));
            FX_Vertex a = {0, 0, 0, 1, -1.5f, 0, 0xFFFFFF}, b = {40, 0, 0, 1, 2.5f, 0, 0xFFFFFF},
                      c = {40, 20, 0, 1, 2.5f, 1, 0xFFFFFF}, d = {0, 20, 0, 1, -1.5f, 1, 0xFFFFFF};
            DRAW_TexturedTriangle(&g.frame, &a, &b, &c, &tex.frame);
            DRAW_TexturedTriangle(&g.frame, &a, &c, &d, &tex.frame);
            for (int y = 0; y < 20; y++)
                for (int x = 0; x < 40; x++) {
                    double u = (-1.5 + (x + 0.5) / 10) * size.w, v = (y + 0.5) / 20 * size.h;
                    uint32_t p = DRAW_GetPixel(&g.frame, x, y);
                    ASSERT_NE(p, 0u) << "pixel " << x << "," << y << " not drawn";
                    int tu = (int)((p - 1) % 16), tv = (int)((p - 1) / 16);
                    double du = fmod(fabs(tu + 0.5 - fmod(u + 4 * size.w, size.w)), size.w);
                    EXPECT_LE(fmin(du, size.w - du), 1.0) << size.w << "x" << size.h << " at "
                                                          << depth << " bits, pixel " << x << "," << y;
                    EXPECT_LE(fabs(tv + 0.5 - v), 1.0);
                }
            EXPECT_TRUE(g.GuardsWhole());
        }
}

// ---- State kept by name ---------------------------------------------------------------------

TEST(KitKeep, TheSameNameAndSizeGiveTheSameBlockAnotherSizeAFreshOne) {
    int *count = (int *)FX_Keep("count", sizeof(int));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, 0);
    *count = 41;
    EXPECT_EQ(FX_Keep("count", sizeof(int)), count);
    EXPECT_EQ(*(int *)FX_Keep("count", sizeof(int)), 41);
    EXPECT_NE(FX_Keep("other", sizeof(int)), count);
    testing::internal::CaptureStderr();
    int64_t *wider = (int64_t *)FX_Keep("count", sizeof(int64_t));
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(*wider, 0);
    EXPECT_NE(said.find("\"count\" was 4 bytes, now 8: made afresh"), std::string::npos) << said;
    EXPECT_EQ(FX_Keep("count", sizeof(int64_t)), wider);
    for (const char *name : {(const char *)NULL, ""})
        EXPECT_EQ(FX_Keep(name, 4), nullptr);
    EXPECT_EQ(FX_Keep("count", 0), nullptr);
    EXPECT_STRNE(FAIL_Reason(), "");
}

// A depth buffer added to a frame whose pixels are not the effect's (VIS_Frame's) goes alone.
TEST(KitFrames, ADepthBufferAddedToABorrowedFrameIsFreedAlone) {
    std::vector<uint8_t> borrowed(16 * 8, 7);
    FX_Frame frame = {borrowed.data(), 16, 8, 16, 8, NULL};
    ASSERT_EQ(FX_FrameAddDepth(&frame), 1) << FAIL_Reason();
    ASSERT_NE(frame.depthBuffer, nullptr);
    FX_FrameFreeDepth(&frame);
    EXPECT_EQ(frame.depthBuffer, nullptr);
    EXPECT_EQ(frame.pixels, borrowed.data());
    EXPECT_EQ(borrowed[0], 7);
    FX_FrameFreeDepth(&frame); // again: nothing
    FX_FrameFreeDepth(NULL);
}

// Clears fill every pixel and every depth of the frame, and nothing past it, whatever the rows'
// alignment (a pitch of width + 3 pixels moves each row's start) and whether the rows are split
// over the threads (the large frame) or not.
TEST(KitFills, ClearsFillEveryPixelAndDepthAndNothingElse) {
    for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 301}) {
        int h = w == 301 ? 240 : 5;
        Guarded g(w, h, 32);
        std::vector<float> depth((size_t)w * h + 8, -1.0f);
        g.frame.depthBuffer = depth.data() + 4;
        DRAW_Clear(&g.frame, 0x123456);
        DRAW_ClearDepth(&g.frame);
        EXPECT_TRUE(g.GuardsWhole()) << w;
        size_t wrong = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                wrong += DRAW_GetPixel(&g.frame, x, y) != 0x123456;
        for (size_t i = 0; i < depth.size(); i++) {
            bool inside = i >= 4 && i < depth.size() - 4;
            wrong += inside ? depth[i] < 3.0e38f : depth[i] != -1.0f;
        }
        EXPECT_EQ(wrong, 0u) << w << " wide";
    }
}
