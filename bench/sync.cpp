// Sync tracks at their largest: a track file of 300,000 keys in descending rows, read and made
// ready (sorted once) as a program's start does, beside the same keys in order and a plain copy
// of the file's bytes for scale.
#include "data/data.h"
#include "sync/sync.h"
#include "sync/tracks.h"

#include <benchmark/benchmark.h>
#include <string.h>

#include <string>

namespace {

// The file: the count, then row, value and type per key, little-endian.
std::string TrackFile(int32_t keys, bool descending) {
    std::string bytes(4 + (size_t)keys * 9, '\0');
    memcpy(&bytes[0], &keys, 4);
    for (int32_t i = 0; i < keys; i++) {
        int32_t row = descending ? keys - i : i;
        float value = (float)i;
        memcpy(&bytes[4 + (size_t)i * 9], &row, 4);
        memcpy(&bytes[8 + (size_t)i * 9], &value, 4);
        bytes[12 + (size_t)i * 9] = 1;
    }
    return bytes;
}

void Start(benchmark::State &state, bool descending) {
    std::string bytes = TrackFile((int32_t)state.range(0), descending);
    DataFile file = {"sync_big.track", (const uint8_t *)bytes.data(),
                     (const uint8_t *)bytes.data() + bytes.size()};
    DATA_SetFiles(&file, 1);
    SYNC_SetBase("sync");
    for (auto _ : state) {
        SyncTracks.clear();
        int32_t t = SYNC_Track("big");
        SYNC_SetTime(1.0);
        benchmark::DoNotOptimize(SYNC_Get(t));
    }
    DATA_SetFiles(NULL, 0);
}

void StartDescending(benchmark::State &state) { Start(state, true); }
void StartInOrder(benchmark::State &state) { Start(state, false); }

void CopyFile(benchmark::State &state) {
    std::string bytes = TrackFile((int32_t)state.range(0), true), copy;
    for (auto _ : state) {
        copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
}

} // namespace

BENCHMARK(StartDescending)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(StartInOrder)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyFile)->Arg(300000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
