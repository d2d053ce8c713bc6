// fxlive --editor: the sync editor started beside the host, on a document of the effect's own,
// made from its track files where there is none yet, with the base and tempo the effect set. The
// host then finds it as it finds any editor, on FX_SYNC_HOST and FX_SYNC_PORT, which the editor
// reads as well.
#include "live/sync.h"
#include "live/tools.h"
#include "os/os.h"
#include "sync/sync.h"

#include <stdio.h>

#include <string>

void LIV_StartEditor(const std::string &folder, const std::string &name, std::string document) {
    const std::string &editor = LIV_Tools().editor;
    // The running effect's own base and tempo, as its VIS_Init (or the demo's run) set them.
    float beatsPerMinute;
    int32_t rowsPerBeat;
    SYNC_Tempo(&beatsPerMinute, &rowsPerBeat);
    if (document.empty())
        document = folder + "/" + name + ".rocket";
    std::string tracks = folder + "/" + SYNC_BaseName();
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
