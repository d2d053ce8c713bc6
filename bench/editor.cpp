// The sync editor at its largest: 100 tracks of 10,000 rows, a key on every row, drawn frame after
// frame while the cursor scrolls a page a frame, beside a plain fill and copy of the same frame
// for scale; the document's memory; and that document read from its XML, beside a pass over the
// same text that only counts its lines.
#include "editor/editor.h"

#include <benchmark/benchmark.h>
#include <string.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

// The mode the kit's text reads, as the editor's program sets it.
int32_t VIS_Width = 640;
int32_t VIS_Height = 480;
int32_t VIS_Depth = 32;

namespace {

long MaxRssKb(void) {
    rusage use;
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

double DocumentMb; // the keys' and names' memory, as the document holds them

void Fill(int32_t tracks, int32_t rows) {
    if ((int32_t)EdTracks.size() == tracks)
        return;
    long before = MaxRssKb();
    ED_NewDocument(rows);
    for (int32_t t = 0; t < tracks; t++) {
        ED_Track &track = EdTracks[ED_AddTrack("group" + std::to_string(t / 10) + ":t" + std::to_string(t))];
        track.keys.reserve(rows);
        for (int32_t r = 0; r < rows; r++)
            track.keys.push_back(SyncKey{r, (float)(r % 97) * 0.5f, (uint8_t)(r % 4)});
    }
    DocumentMb = (double)(MaxRssKb() - before) / 1024.0;
}

void EditorFrame(benchmark::State &state) {
    Fill(100, 10000);
    int32_t width = (int32_t)state.range(0), height = (int32_t)state.range(1);
    std::vector<uint32_t> frame((size_t)width * height);
    EdRow = 0;
    for (auto _ : state) {
        EdRow = (EdRow + 16) % EdRows; // a page down a frame
        EdCol = (EdRow / 16) % 100;
        ED_Draw(frame.data(), width, height);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["document_MB"] = DocumentMb;
    state.counters["process_MB"] = (double)MaxRssKb() / 1024.0;
}

// What any program's frame of that size costs at the least: cleared and copied once.
void FillAndCopy(benchmark::State &state) {
    size_t pixels = (size_t)state.range(0) * state.range(1);
    std::vector<uint32_t> frame(pixels), copy(pixels);
    uint32_t colour = 0;
    for (auto _ : state) {
        std::fill(frame.begin(), frame.end(), colour++);
        memcpy(copy.data(), frame.data(), pixels * 4);
        benchmark::DoNotOptimize(copy.data());
    }
}

// The document's XML text, made once from the largest document.
const std::string &DocumentText(void) {
    static std::string text;
    if (text.empty()) {
        Fill(100, 10000);
        text = ED_DocumentText();
    }
    return text;
}

void OpenDocument(benchmark::State &state) {
    const std::string &text = DocumentText();
    std::string why;
    for (auto _ : state)
        if (!ED_ParseDocument(text, "bench", &why))
            state.SkipWithError(why.c_str());
    state.counters["text_MB"] = (double)text.size() / (1024.0 * 1024.0);
    state.counters["process_MB"] = (double)MaxRssKb() / 1024.0;
}

// The least a reader of that text does: a pass over every byte.
void CountLines(benchmark::State &state) {
    const std::string &text = DocumentText();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(CountLines)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(FillAndCopy)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
