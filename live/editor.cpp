// fxlive --editor: the sync editor started beside the host, on a document of the effect's own,
// made from its track files where there is none yet. The host then finds it as it finds any
// editor, on FX_SYNC_HOST and FX_SYNC_PORT, which the editor reads as well.
#include "live/sync.h"
#include "live/tools.h"
#include "platform/os.h"

#include <stdio.h>
#include <stdlib.h>

#include <fstream>

// What follows the first call of that name in source up to the closing parenthesis, or "".
static std::string LIV_CallText(const std::string &source, const std::string &call) {
    std::ifstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find(call + "(");
        size_t end = at == std::string::npos ? at : line.find(')', at);
        if (end != std::string::npos)
            return line.substr(at + call.size() + 1, end - at - call.size() - 1);
    }
    return "";
}

std::string LIV_SourceTrackBase(const std::string &source) {
    std::string text = LIV_CallText(source, "SYNC_SetBase");
    size_t open = text.find('"'), close = text.rfind('"');
    return open != std::string::npos && close > open ? text.substr(open + 1, close - open - 1)
                                                     : "sync";
}

void LIV_SourceTempo(const std::string &source, float *beatsPerMinute, int32_t *rowsPerBeat) {
    std::string text = LIV_CallText(source, "SYNC_SetTempo");
    size_t comma = text.find(',');
    double bpm = comma == std::string::npos ? 0 : strtod(text.c_str(), NULL);
    long rows = comma == std::string::npos ? 0 : strtol(text.c_str() + comma + 1, NULL, 10);
    *beatsPerMinute = bpm > 0 && bpm <= 999999 ? (float)bpm : 0;
    *rowsPerBeat = rows >= 1 && rows <= 256 ? (int32_t)rows : 0;
}

void LIV_StartEditor(const std::string &folder, const std::string &base, const std::string &name,
                     float beatsPerMinute, int32_t rowsPerBeat) {
    const std::string &editor = LIV_Tools().editor;
    std::string document = folder + "/" + name + ".rocket", tracks = folder + "/" + base;
    std::vector<std::string> args = {editor, document, "--tracks", tracks, "--beside", "--demo", name};
    if (rowsPerBeat > 0) // the beat lines where the demo's beats fall, the rows' times its own
        args.insert(args.end(), {"--rows-per-beat", std::to_string(rowsPerBeat)});
    char bpm[32];
    snprintf(bpm, sizeof bpm, "%g", beatsPerMinute);
    if (beatsPerMinute > 0)
        args.insert(args.end(), {"--beats-per-minute", bpm});
    if (OS_FullPath(editor).empty() || !OS_Launch(args)) {
        fprintf(stderr, "fxlive: the sync editor %s could not be started\n", editor.c_str());
        return;
    }
    fprintf(stderr, "live: the sync editor serves %s (track files %s*.track)\n", document.c_str(),
            tracks.c_str());
}
