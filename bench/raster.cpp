// The kit's rasteriser against Mesa's llvmpipe (OpenGL ES 3 through EGL, surfaceless), SDL2's
// software SDL_RenderGeometry and memset: the same triangles, the same 256 x 256 texture, nearest
// texels, one frame size and one thread count a run (--size=WxH --threads=N: PAR_Threads and
// LP_NUM_THREADS). Each workload's sides time in interleaved rounds (real time a frame: llvmpipe's
// glFinish counted, its readback a figure of its own), then each side's picture is saved and
// compared with the kit's. The kit's textured runs are timed on its exact path too (the
// reference its stepped runs are held to), and stepped by the scalar loop alone (what the vector
// loop chosen at run time gains).   Usage: fxrasterbench --size=640x480 --threads=1 [--pictures=DIR]
#include "bench/ratios.h"
#include "bench/raster.h"
#include "kit/kit.h"

#include <SDL.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>

int32_t VIS_Width = 640;
int32_t VIS_Height = 480;
int32_t VIS_Depth = 32;
int32_t VIS_Init(uint8_t *) { return 1; }
void VIS_Frame(uint8_t *, float) {}
void VIS_Shutdown(void) {}

namespace {

int32_t Width = 640, Height = 480, Threads = 1;
std::string Pictures;
std::vector<RasterScene> Scenes;
FX_Frame Kit, KitTexture;
bool HaveGl = false;

RasterScene Named(const char *name) {
    RasterScene s;
    s.name = name;
    s.width = Width;
    s.height = Height;
    return s;
}

// Two triangles over the whole frame, the texture once every 256 pixels; with perspective, the
// top row four times as far as the bottom one (a floor going away).
RasterScene Fill(bool perspective) {
    RasterScene s = Named(perspective ? "fill, perspective" : "fill, affine");
    float W = (float)Width, H = (float)Height, u = W / RASTER_TEX, v = H / RASTER_TEX;
    float top = perspective ? 4 : 1;
    FX_Vertex c[4] = {{0, 0, 0, top, 0, 0, 0xFFFFFF}, {W, 0, 0, top, u, 0, 0xFFFFFF},
                      {W, H, 0, 1, u, v, 0xFFFFFF}, {0, H, 0, 1, 0, v, 0xFFFFFF}};
    for (int k : {0, 1, 2, 0, 2, 3})
        s.triangles.push_back(c[k]);
    s.covers = true;
    return s;
}

// 10,000 triangles of 20 pixels each (right triangles of sides 6.32), spread over the frame.
RasterScene Small(void) {
    RasterScene s = Named("10,000 triangles of 20 px");
    const float side = sqrtf(40.0f);
    const int columns = 125, rows = 80;
    for (int i = 0; i < columns * rows; i++) {
        float x = (i % columns) * (Width - side) / (columns - 1) + 0.3f;
        float y = (i / columns) * (Height - side) / (rows - 1) + 0.2f;
        float u = x / RASTER_TEX, v = y / RASTER_TEX, du = side / RASTER_TEX;
        s.triangles.push_back({x, y, 0, 1, u, v, 0xFFFFFF});
        s.triangles.push_back({x + side, y, 0, 1, u + du, v, 0xFFFFFF});
        s.triangles.push_back({x, y + side, 0, 1, u, v + du, 0xFFFFFF});
    }
    return s;
}

// The same triangles as one mesh (DRAW_Mesh, over every core): on the frame through the identity,
// each wound to face the viewer.
RasterScene SmallMesh(void) {
    RasterScene small = Small(), s = Named("the same as one mesh");
    for (size_t i = 0; i < small.triangles.size(); i++) {
        const FX_Vertex &c = small.triangles[i - i % 3 + (3 - i % 3) % 3]; // 0, 2, 1: turned over
        s.mesh.push_back({2 * c.x / Width - 1, 1 - 2 * c.y / Height, 0, c.u, c.v, c.color});
        s.indices.push_back((int32_t)i);
    }
    return s;
}

// A textured cube lit from above left (its faces' colours), depth-tested, over about 40 % of the
// frame, on a cleared frame: what effect/cube.cpp draws.
RasterScene Cube(void) {
    RasterScene s = Named("lit, depth-tested cube");
    static const FX_Vec3 normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    FX_Mat4 model = M3D_Multiply(M3D_Rotate(M3D_Vec3(0.3f, 1, 0), 0.6f),
                                 M3D_Rotate(M3D_Vec3(1, 0, 0), 0.2f));
    FX_Mat4 view = M3D_LookAt(M3D_Vec3(1.5f, 1.7f, 3.0f), M3D_Vec3(0, 0, 0), M3D_Vec3(0, 1, 0));
    s.transform = M3D_Multiply(M3D_Perspective(0.9f, (float)Width / Height, 0.5f, 50),
                               M3D_Multiply(view, model));
    FX_Vec3 light = M3D_Normalize(M3D_Vec3(-0.5f, 0.8f, 0.6f));
    for (int f = 0; f < 6; f++) {
        FX_Vec3 n = normals[f];
        FX_Vec3 up = fabsf(n.y) > 0.5f ? M3D_Vec3(1, 0, 0) : M3D_Vec3(0, 1, 0);
        FX_Vec3 a = M3D_Cross(up, n), b = M3D_Cross(n, a);
        float lit = M3D_Dot(M3D_Turn(&model, n), light);
        uint32_t level = (uint32_t)(70 + 185 * (lit > 0 ? lit : 0)) * 0x010101u;
        static const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; k++) {
            FX_Vec3 p = M3D_Add(n, M3D_Add(M3D_Scale(a, corner[k][0]), M3D_Scale(b, corner[k][1])));
            s.mesh.push_back({p.x, p.y, p.z, (corner[k][0] + 1) * 2, (1 - corner[k][1]) * 2, level});
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            s.indices.push_back(f * 4 + k);
    }
    s.depth = s.clear = true;
    s.clearColor = 0x203050;
    return s;
}

const RasterScene &Scene(size_t i) { return Scenes[i]; }

// The kit's frame has a depth buffer for the workloads that test: the others draw without one.
float *KitDepth = nullptr;

void KitDraw(const RasterScene &s) {
    Kit.depthBuffer = s.depth ? KitDepth : nullptr;
    if (s.clear) {
        DRAW_Clear(&Kit, s.clearColor);
        DRAW_ClearDepth(&Kit);
    }
    if (!s.indices.empty())
        DRAW_Mesh(&Kit, s.mesh.data(), (int32_t)s.mesh.size(), s.indices.data(),
                  (int32_t)s.indices.size(), &s.transform, &KitTexture);
    for (size_t i = 0; i < s.triangles.size(); i += 3)
        DRAW_TexturedTriangle(&Kit, &s.triangles[i], &s.triangles[i + 1], &s.triangles[i + 2],
                              &KitTexture);
}

void KitRun(benchmark::State &state, size_t scene, int path) {
    KIT_SetPath(path);
    for (auto _ : state) {
        KitDraw(Scene(scene));
        benchmark::DoNotOptimize(Kit.pixels);
    }
    KIT_SetPath(KIT_PATH_STEPPED);
}

void GlRun(benchmark::State &state, size_t scene) {
    GL_Load(Scene(scene));
    for (auto _ : state)
        GL_Draw();
}

struct Sdl {
    SDL_Surface *target = nullptr, *picture = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
} S;

bool SdlOpen(void) {
    S.target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_XRGB8888);
    S.picture = SDL_CreateRGBSurfaceWithFormat(0, RASTER_TEX, RASTER_TEX, 32, SDL_PIXELFORMAT_XRGB8888);
    S.renderer = S.target ? SDL_CreateSoftwareRenderer(S.target) : nullptr;
    if (!S.renderer || !S.picture)
        return false;
    for (int v = 0; v < RASTER_TEX; v++)
        memcpy((uint8_t *)S.picture->pixels + v * S.picture->pitch, &RasterTexels()[v * RASTER_TEX],
               RASTER_TEX * 4);
    S.texture = SDL_CreateTextureFromSurface(S.renderer, S.picture);
    return S.texture != nullptr;
}

// SDL's geometry repeats no texture (it refuses coordinates past 1): each triangle's are moved by
// whole turns to start within the texture, the few past its edge held at it.
void SdlDraw(const RasterScene &s) {
    static std::vector<SDL_Vertex> corners;
    corners.clear();
    for (size_t i = 0; i < s.triangles.size(); i += 3) {
        const FX_Vertex *c = &s.triangles[i];
        float u0 = floorf(fminf(c[0].u, fminf(c[1].u, c[2].u)));
        float v0 = floorf(fminf(c[0].v, fminf(c[1].v, c[2].v)));
        for (int k = 0; k < 3; k++)
            corners.push_back(SDL_Vertex{{c[k].x, c[k].y}, {255, 255, 255, 255},
                                         {fminf(c[k].u - u0, 1), fminf(c[k].v - v0, 1)}});
    }
    if (SDL_RenderGeometry(S.renderer, S.texture, corners.data(), (int)corners.size(), nullptr, 0))
        fprintf(stderr, "SDL_RenderGeometry: %s\n", SDL_GetError());
    SDL_RenderFlush(S.renderer);
}

bool WithinATurn(const RasterScene &s) {
    for (size_t i = 0; i < s.triangles.size(); i += 3) {
        const FX_Vertex *c = &s.triangles[i];
        for (int k = 0; k < 3; k++)
            if (c[k].w != 1 || fabsf(c[k].u - c[0].u) >= 1 || fabsf(c[k].v - c[0].v) >= 1)
                return false;
    }
    return !s.triangles.empty();
}

void SdlRun(benchmark::State &state, size_t scene) {
    for (auto _ : state) {
        SdlDraw(Scene(scene));
        benchmark::DoNotOptimize(S.target->pixels);
    }
}

// The floor of a clear: memset over the colour and the depth buffers' bytes.
void MemsetRun(benchmark::State &state) {
    size_t n = (size_t)Width * Height * 4;
    for (auto _ : state) {
        memset(Kit.pixels, 0x20, n);
        memset(KitDepth, 0x7F, n);
        benchmark::ClobberMemory();
    }
}

void KitClearRun(benchmark::State &state) {
    Kit.depthBuffer = KitDepth;
    for (auto _ : state) {
        DRAW_Clear(&Kit, 0x203050);
        DRAW_ClearDepth(&Kit);
        benchmark::ClobberMemory();
    }
}

void GlClearRun(benchmark::State &state) {
    for (auto _ : state)
        GL_Clear(0x203050);
}

void GlReadRun(benchmark::State &state) {
    std::vector<uint32_t> out((size_t)Width * Height);
    for (auto _ : state)
        GL_Read(out.data());
}

void Register(const std::string &name, std::function<void(benchmark::State &)> fn) {
    benchmark::RegisterBenchmark(name.c_str(), fn)->UseRealTime();
}

// The share of pixels alike in two pictures: the same, and within 2 a channel.
void Compare(const uint32_t *a, const uint32_t *b, size_t n, double *same, double *near) {
    size_t s = 0, c = 0;
    for (size_t i = 0; i < n; i++) {
        s += a[i] == b[i];
        bool close = true;
        for (int shift : {0, 8, 16})
            close = close && abs((int)(a[i] >> shift & 255) - (int)(b[i] >> shift & 255)) <= 2;
        c += close;
    }
    *same = 100.0 * s / n;
    *near = 100.0 * c / n;
}

void SavePpm(const std::string &path, const uint32_t *p) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", Width, Height);
    for (size_t i = 0; i < (size_t)Width * Height; i++) {
        uint8_t rgb[3] = {(uint8_t)(p[i] >> 16), (uint8_t)(p[i] >> 8), (uint8_t)p[i]};
        fwrite(rgb, 1, 3, f);
    }
    fclose(f);
}

// A colour no texel has (red is u, green v, blue u ^ v): what the frame is cleared to before a
// picture, so that the pixels left as it are the ones not drawn.
const uint32_t kUndrawn = 0x01FF00;

size_t Undrawn(const uint32_t *p) {
    size_t n = 0;
    for (size_t i = 0; i < (size_t)Width * Height; i++)
        n += (p[i] & 0xFFFFFF) == kUndrawn;
    return n;
}

// What a picture says beside its share alike: the gaps of a workload that covers the frame, else
// the share of the frame drawn over (cleared frames: the share not of the clear colour).
void Coverage(const RasterScene &s, const uint32_t *p, const char *side) {
    size_t n = (size_t)Width * Height, drawn = n - Undrawn(p);
    if (s.clear) {
        drawn = 0;
        for (size_t i = 0; i < n; i++)
            drawn += (p[i] & 0xFFFFFF) != s.clearColor;
    }
    if (s.covers)
        printf(", %s gaps %zu", side, n - drawn);
    else
        printf(", %s covers %.1f %%", side, 100.0 * drawn / n);
}

std::vector<uint32_t> KitPicture(size_t scene) {
    DRAW_Clear(&Kit, kUndrawn);
    KitDraw(Scene(scene));
    std::vector<uint32_t> p((size_t)Width * Height);
    for (int32_t y = 0; y < Height; y++)
        memcpy(&p[(size_t)y * Width], Kit.pixels + (size_t)y * Kit.pitch, (size_t)Width * 4);
    return p;
}

std::vector<uint32_t> GlPicture(size_t scene) {
    GL_Clear(kUndrawn);
    GL_Load(Scene(scene));
    GL_Draw();
    std::vector<uint32_t> p((size_t)Width * Height);
    GL_Read(p.data());
    return p;
}

// Each workload's pictures: the share alike, the gaps, and the files where asked.
void ComparePictures(void) {
    printf("\nPictures: llvmpipe's against the kit's, the share of pixels the same (within 2 a "
           "channel); each side's gaps where the workload covers the frame\n");
    for (size_t i = 0; i < Scenes.size(); i++) {
        const RasterScene &s = Scenes[i];
        std::vector<uint32_t> kit = KitPicture(i);
        std::string file = Pictures + "/" + std::to_string(i) + "-" + std::to_string(Width);
        if (!Pictures.empty())
            SavePpm(file + "-kit.ppm", kit.data());
        printf("  %-28s", s.name.c_str());
        if (HaveGl) {
            std::vector<uint32_t> gl = GlPicture(i);
            double same, near;
            Compare(kit.data(), gl.data(), gl.size(), &same, &near);
            printf(" the same %.1f %% (%.1f %%)", same, near);
            Coverage(s, gl.data(), "llvmpipe");
            if (!Pictures.empty())
                SavePpm(file + "-llvmpipe.ppm", gl.data());
        }
        Coverage(s, kit.data(), "kit");
        if (S.texture && WithinATurn(s)) { // SDL's, for what it covers
            SDL_FillRect(S.target, nullptr, kUndrawn);
            SdlDraw(s);
            std::vector<uint32_t> sdl((size_t)Width * Height);
            for (int32_t y = 0; y < Height; y++)
                memcpy(&sdl[(size_t)y * Width], (uint8_t *)S.target->pixels + (size_t)y * S.target->pitch,
                       (size_t)Width * 4);
            Coverage(s, sdl.data(), "SDL2");
        }
        printf("\n");
    }
}

void Ratios(const RatioReporter &r) {
    auto name = [](const std::string &workload, const char *side) {
        return workload + "/" + side + "/real_time";
    };
    printf("\nAt %dx%d on %d thread%s, real time a frame, median (lowest-highest) of the rounds' "
           "ratios; below 1 the kit is faster\n",
           Width, Height, Threads, Threads > 1 ? "s" : "");
    for (const RasterScene &s : Scenes) {
        if (r.Time(name(s.name, "kit")) == 0) // not run (--benchmark_filter)
            continue;
        RatioSpread gl = r.Ratio(name(s.name, "kit"), name(s.name, "llvmpipe"));
        RatioSpread sdl = r.Ratio(name(s.name, "kit"), name(s.name, "sdl"));
        printf("  %-28s kit %8.3f ms", s.name.c_str(), r.Time(name(s.name, "kit")) / 1e6);
        if (gl.median > 0)
            printf("  llvmpipe %8.3f ms  kit/llvmpipe %.2f (%.2f-%.2f)",
                   r.Time(name(s.name, "llvmpipe")) / 1e6, gl.median, gl.low, gl.high);
        if (sdl.median > 0)
            printf("  kit/SDL2 %.2f (%.2f-%.2f)", sdl.median, sdl.low, sdl.high);
        RatioSpread exact = r.Ratio(name(s.name, "kit"), name(s.name, "exact"));
        printf("  stepped/exact %.2f (%.2f-%.2f)", exact.median, exact.low, exact.high);
        RatioSpread scalar = r.Ratio(name(s.name, "kit"), name(s.name, "scalar"));
        printf("  stepped/scalar %.2f (%.2f-%.2f)", scalar.median, scalar.low, scalar.high);
        printf("\n");
    }
    if (r.Time(name("clear", "kit")) == 0)
        return;
    RatioSpread mem = r.Ratio(name("clear", "kit"), name("clear", "memset"));
    RatioSpread gl = r.Ratio(name("clear", "kit"), name("clear", "llvmpipe"));
    printf("  %-28s kit %8.3f ms  memset %.3f ms  kit/memset %.2f (%.2f-%.2f; goal 1.3)",
           "clear colour and depth", r.Time(name("clear", "kit")) / 1e6,
           r.Time(name("clear", "memset")) / 1e6, mem.median, mem.low, mem.high);
    if (gl.median > 0)
        printf("  kit/llvmpipe %.2f (%.2f-%.2f)", gl.median, gl.low, gl.high);
    printf("\n");
    if (HaveGl)
        printf("  llvmpipe's readback of a frame (glReadPixels), apart: %.3f ms\n",
               r.Time("readback/llvmpipe/real_time") / 1e6);
}

bool Options(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        if (sscanf(argv[i], "--size=%dx%d", &Width, &Height) == 2 ||
            sscanf(argv[i], "--threads=%d", &Threads) == 1)
            continue;
        if (!strncmp(argv[i], "--pictures=", 11))
            Pictures = argv[i] + 11;
    }
    return Width >= 64 && Height >= 64 && Width <= 4096 && Height <= 4096 && Threads >= 1 &&
           Threads <= 64;
}

} // namespace

const std::vector<uint32_t> &RasterTexels(void) {
    static std::vector<uint32_t> texels;
    if (texels.empty())
        for (int v = 0; v < RASTER_TEX; v++)
            for (int u = 0; u < RASTER_TEX; u++)
                texels.push_back((uint32_t)(u << 16 | v << 8 | ((u ^ v) & 255)));
    return texels;
}

int main(int argc, char **argv) {
    if (!Options(argc, argv)) {
        fprintf(stderr, "usage: fxrasterbench --size=WxH --threads=N [--pictures=DIR] "
                        "[Google Benchmark's options]\n");
        return 2;
    }
    // llvmpipe reads its threads when it starts: before the context is made.
    setenv("LP_NUM_THREADS", std::to_string(Threads).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    PAR_Threads(Threads);
    if (!FX_FrameNew(&Kit, Width, Height, 32, 1) || !FX_FrameNew(&KitTexture, RASTER_TEX, RASTER_TEX, 32, 0))
        return 1;
    KitDepth = Kit.depthBuffer;
    for (int v = 0; v < RASTER_TEX; v++)
        memcpy(KitTexture.pixels + v * KitTexture.pitch, &RasterTexels()[v * RASTER_TEX], RASTER_TEX * 4);
    Scenes = {Fill(false), Fill(true), Small(), SmallMesh(), Cube()};
    std::string why;
    HaveGl = GL_Open(Width, Height, &why);
    printf("llvmpipe: %s\n", HaveGl ? GL_Renderer().c_str() : ("not measured: " + why).c_str());
    bool haveSdl = SdlOpen();
    for (size_t i = 0; i < Scenes.size(); i++) {
        Register(Scenes[i].name + "/kit", [i](benchmark::State &s) { KitRun(s, i, KIT_PATH_STEPPED); });
        Register(Scenes[i].name + "/exact", [i](benchmark::State &s) { KitRun(s, i, KIT_PATH_EXACT); });
        Register(Scenes[i].name + "/scalar", [i](benchmark::State &s) { KitRun(s, i, KIT_PATH_SCALAR); });
        if (HaveGl)
            Register(Scenes[i].name + "/llvmpipe", [i](benchmark::State &s) { GlRun(s, i); });
        // SDL's geometry has no perspective, depth, meshes or repeating textures: the affine
        // workload whose triangles each span less than a turn of the texture alone.
        if (haveSdl && WithinATurn(Scenes[i]))
            Register(Scenes[i].name + "/sdl", [i](benchmark::State &s) { SdlRun(s, i); });
    }
    Register("clear/kit", KitClearRun);
    Register("clear/memset", MemsetRun);
    if (HaveGl) {
        Register("clear/llvmpipe", GlClearRun);
        Register("readback/llvmpipe", GlReadRun);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Ratios(reporter);
    ComparePictures();
    GL_Close();
    benchmark::Shutdown();
    return 0;
}
