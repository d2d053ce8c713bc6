// Music's costs: starting a 4 MB module against the 6 KB tune, and decoding a second of music
// (as a share of one core's second) for the tune and for Ogg Vorbis, against copying it.
#include "data/data.h"
#include "sound/sound.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> FileBytes(const char *path) {
    std::ifstream in(std::string(FX_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A 4 MB ProTracker module: the tune's patterns, with its 31 samples at their longest (128 KB
// each), noise, as a module heavy with sampled sound would be.
std::vector<uint8_t> BigModule(const std::vector<uint8_t> &tune) {
    std::vector<uint8_t> big(tune.begin(), tune.begin() + 1084 + 4 * 1024);
    for (int i = 0; i < 31; i++) {
        uint8_t *header = big.data() + 20 + i * 30;
        header[22] = 0xFF, header[23] = 0xFE; // 65534 words
        header[25] = 64;                      // full volume
        header[28] = 0, header[29] = 1;       // no loop
    }
    srand(1993);
    for (int i = 0; i < 31 * 131068; i++)
        big.push_back((uint8_t)(rand() >> 7));
    return big;
}

std::vector<uint8_t> tune = FileBytes("effect/beat/tune.mod");
std::vector<uint8_t> vorbis = FileBytes("tests/sound/step48.ogg");
std::vector<uint8_t> big = BigModule(tune);
DataFile files[] = {{"tune.mod", tune.data(), tune.data() + tune.size()},
                    {"big.mod", big.data(), big.data() + big.size()},
                    {"step.ogg", vorbis.data(), vorbis.data() + vorbis.size()}};

void Start(benchmark::State &state, const char *name) {
    DATA_SetFiles(files, 3);
    SND_UseVorbis();
    SND_UseModule();
    SND_Silent = 1;
    for (auto _ : state)
        if (!SND_Play(name))
            state.SkipWithError("the music did not start");
    SND_Stop();
}

void StartTune(benchmark::State &state) { Start(state, "tune.mod"); }
void StartBigModule(benchmark::State &state) { Start(state, "big.mod"); }

// One second of music, decoded from its start again each time.
void Decode(benchmark::State &state, const char *name) {
    DATA_SetFiles(files, 3);
    SND_UseVorbis();
    SND_UseModule();
    SND_Silent = 1;
    if (!SND_Play(name))
        state.SkipWithError("the music did not start");
    std::vector<int16_t> second((size_t)SND_Rate() * 2);
    for (auto _ : state) {
        SND_Seek(0);
        SND_Render(second.data(), SND_Rate());
        benchmark::DoNotOptimize(second.data());
    }
    SND_Stop();
}

void DecodeTune(benchmark::State &state) { Decode(state, "tune.mod"); }
void DecodeVorbis(benchmark::State &state) { Decode(state, "step.ogg"); }

// The reference beside them: a second of 48 kHz stereo copied.
void CopySecond(benchmark::State &state) {
    std::vector<int16_t> from(96000, 1), to(96000);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), to.size() * 2);
        benchmark::DoNotOptimize(to.data());
    }
}

BENCHMARK(StartTune)->Unit(benchmark::kMillisecond);
BENCHMARK(StartBigModule)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeTune)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeVorbis)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
