// fxlive --editor: the sync editor started beside the host, on a document of the effect's own,
// made from its track files where there is none yet. The host then finds it as it finds any
// editor, on FX_SYNC_HOST and FX_SYNC_PORT, which the editor reads as well.
#include "live/live.h"

#include <stdio.h>

#include <fstream>

std::string LIV_SourceTrackBase(const std::string &source) {
    static const std::string call = "SYNC_SetBase(\"";
    std::ifstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find(call);
        size_t end = at == std::string::npos ? at : line.find('"', at + call.size());
        if (end != std::string::npos)
            return line.substr(at + call.size(), end - at - call.size());
    }
    return "sync";
}

void LIV_StartEditor(const std::string &folder, const std::string &base, const std::string &name) {
    const std::string &editor = LIV_Tools().editor;
    std::string document = folder + "/" + name + ".rocket", tracks = folder + "/" + base;
    if (OS_FullPath(editor).empty() || !OS_Launch({editor, document, "--tracks", tracks})) {
        fprintf(stderr, "fxlive: the sync editor %s could not be started\n", editor.c_str());
        return;
    }
    fprintf(stderr, "live: the sync editor serves %s (track files %s*.track)\n", document.c_str(),
            tracks.c_str());
}
