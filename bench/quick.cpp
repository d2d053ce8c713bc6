// The live host's quick stage, two ways: TinyCC run as a program that writes a library the host
// then loads (what the host does), and libtcc compiling the same source in the host's memory.
// Both build the two-stage probe effect with the glue every live effect carries; the C compiler
// at -O2 beside them for scale.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <libtcc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

static const std::string Root = FX_SOURCE_DIR;
static const std::string Source = Root + "/tests/probes/quick.c", Glue = Root + "/demo/part.c";

static void Run(std::vector<std::string> args, benchmark::State &state) {
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t child;
    int status = 1;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || status != 0)
        state.SkipWithError("the compiler failed");
}

static void Load(const std::string &library, benchmark::State &state) {
    void *loaded = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded || !dlsym(loaded, "FXLIVE_Hooks"))
        state.SkipWithError(dlerror());
    if (loaded)
        dlclose(loaded);
}

static void BM_QuickLibrary(benchmark::State &state) {
    std::string library = "/tmp/fxquickbench-" + std::to_string(getpid()) + ".so";
    for (auto _ : state) {
        Run({"tcc", "-shared", "-Wl,-Bsymbolic", "-I" + Root, "-o", library, Source, Glue}, state);
        Load(library, state);
    }
    unlink(library.c_str());
}
BENCHMARK(BM_QuickLibrary)->Unit(benchmark::kMillisecond);

static void BM_QuickInMemory(benchmark::State &state) {
    for (auto _ : state) {
        TCCState *tcc = tcc_new();
        tcc_set_output_type(tcc, TCC_OUTPUT_MEMORY);
        tcc_add_include_path(tcc, Root.c_str());
        if (tcc_add_file(tcc, Source.c_str()) < 0 || tcc_add_file(tcc, Glue.c_str()) < 0 ||
            tcc_relocate(tcc, TCC_RELOCATE_AUTO) < 0 || !tcc_get_symbol(tcc, "FXLIVE_Hooks"))
            state.SkipWithError("libtcc failed");
        tcc_delete(tcc);
    }
}
BENCHMARK(BM_QuickInMemory)->Unit(benchmark::kMillisecond);

static void BM_OptimisedLibrary(benchmark::State &state) {
    std::string library = "/tmp/fxoptbench-" + std::to_string(getpid()) + ".so";
    for (auto _ : state) {
        Run({"gcc", "-O2", "-fPIC", "-shared", "-Wl,-Bsymbolic", "-I" + Root, "-o", library, Source,
             Glue},
            state);
        Load(library, state);
    }
    unlink(library.c_str());
}
BENCHMARK(BM_OptimisedLibrary)->Unit(benchmark::kMillisecond);

// The effect's own names, which the libraries call in a live host.
extern "C" void PAL_SetColor(int32_t, int32_t, int32_t, int32_t) {}

BENCHMARK_MAIN();
