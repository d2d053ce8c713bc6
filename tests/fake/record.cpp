// The fake's record of calls, its script and its reset.
#include "tests/fake/internal.h"

#include <stdexcept>

namespace fake {

// The shared state that fake.h declares; Reset returns each of these to its default.
Script script;
std::vector<Call> calls;
std::deque<MSG> queue;
WNDCLASSA registered;
DDSURFACEDESC2 created;
DDSCAPS2 attachedCaps;
bool initBufferZero;
std::vector<float> frameSeconds;
std::vector<WAVEHDR *> waveWritten;
std::vector<uint8_t> backMemory;

void Reset() {
    // A fresh Script restores every default, including callLimit, and empties the queued results
    // and callbacks.
    script = Script();
    calls.clear();
    queue.clear();
    registered = WNDCLASSA();
    created = DDSURFACEDESC2();
    attachedCaps = DDSCAPS2();
    initBufferZero = false;
    frameSeconds.clear();
    waveWritten.clear();
    // Emptied so that the next Lock refills the memory with 0xCD.
    backMemory.clear();
}

void Record(const char *name, std::vector<uint64_t> args, std::vector<std::string> texts) {
    // The check comes before the push, so at most callLimit calls are kept, 100000 by default. A
    // loop that never stops ends the test with an exception instead of growing without bound.
    if (calls.size() >= script.callLimit)
        throw std::runtime_error("fake: call limit reached, the program did not stop");
    calls.push_back(Call{name, std::move(args), std::move(texts)});
}

void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {};
    msg.hwnd = script.window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    queue.push_back(msg);
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Call &call : calls)
        names.push_back(call.name);
    return names;
}

// Returns copies of the matching calls, in the order they were recorded.
std::vector<Call> CallsTo(const std::string &name) {
    std::vector<Call> found;
    for (const Call &call : calls)
        if (call.name == name)
            found.push_back(call);
    return found;
}

size_t Count(const std::string &name) { return CallsTo(name).size(); }

long IndexOf(const std::string &name) {
    for (size_t i = 0; i < calls.size(); i++)
        if (calls[i].name == name)
            return (long)i;
    return -1;
}

// Takes the next scripted result, or the default once the script runs out.
HRESULT Next(std::deque<HRESULT> &results) {
    if (results.empty())
        return DD_OK;
    HRESULT result = results.front();
    results.pop_front();
    return result;
}

// Queued readings come first, then now on every later call. For example, readings {5, 9} with now
// 0 give 5, 9, 0, 0 and so on.
DWORD NextReading(std::deque<DWORD> &readings, DWORD now) {
    if (readings.empty())
        return now;
    DWORD reading = readings.front();
    readings.pop_front();
    return reading;
}

} // namespace fake
