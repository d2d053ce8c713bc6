// Tracker modules (MOD, S3M, XM, IT and the rest libopenmpt reads), rendered at 48 kHz.
#include "sound/decoder.h"
#include "sound/sound.h"

#include <libopenmpt/libopenmpt.h>

#include <stdio.h>

// Fills a SndDecoder from libopenmpt so the music player can treat a tracker module like any other
// track. SND_OpenModule parses the bytes in memory and, on success, hands over the module as the
// decoder's state along with functions that each cast it back. Reading, seeking and length all use
// this one fixed rate, so frames and seconds convert through it. SND_UseModule installs the
// opener, and the log callback keeps libopenmpt's last message as a fallback reason for a failed
// open.
static const int32_t ModuleRate = 48000;

static int32_t SND_ModuleRead(void *state, int16_t *out, int32_t count) {
    return (int32_t)openmpt_module_read_interleaved_stereo((openmpt_module *)state, ModuleRate,
                                                           (size_t)count, out);
}

static int32_t SND_ModuleSeek(void *state, int64_t frame) {
    // The frame becomes seconds at the fixed rate; returning 1 every time means the player never
    // goes into its past-end silence because of a module.
    openmpt_module_set_position_seconds((openmpt_module *)state, (double)frame / ModuleRate);
    return 1;
}

static int32_t SND_ModuleWhere(void *state, int32_t *order, int32_t *row) {
    *order = openmpt_module_get_current_order((openmpt_module *)state);
    *row = openmpt_module_get_current_row((openmpt_module *)state);
    return 1;
}

static int64_t SND_ModuleFrames(void *state) {
    double seconds = openmpt_module_get_duration_seconds((openmpt_module *)state);
    // For example, 2.5 s gives 120000 frames. A duration of zero or less, or a day or more, is
    // reported as 0, meaning unknown.
    return seconds > 0 && seconds < 86400 ? (int64_t)(seconds * ModuleRate + 0.5) : 0;
}

static void SND_ModuleClose(void *state) { openmpt_module_destroy((openmpt_module *)state); }

void SND_UseModule(void) { SND_ModuleOpener = SND_OpenModule; }

// libopenmpt's own log goes to standard error unless given somewhere else: its last line is
// kept for the reason instead.
static char LastLog[120];
static void SND_ModuleLog(const char *message, void *) {
    snprintf(LastLog, sizeof LastLog, "%s", message ? message : "");
}

const char *SND_OpenModule(const uint8_t *bytes, int32_t size, SndDecoder *decoder) {
    static char why[160];
    int error = 0;
    const char *message = NULL;
    // Cleared first so that a reason from an earlier open is not reported for this one.
    LastLog[0] = 0;
    openmpt_module *m = openmpt_module_create_from_memory2(bytes, (size_t)size, SND_ModuleLog, NULL,
                                                           NULL, NULL, &error, &message, NULL);
    if (!m) {
        snprintf(why, sizeof why, "not a module libopenmpt can play (%s)",
                 message ? message : LastLog[0] ? LastLog : "no reason given");
        openmpt_free_string(message);
        return why;
    }
    openmpt_free_string(message);
    *decoder = SndDecoder{m,           ModuleRate,      SND_ModuleRead,  SND_ModuleSeek,
                          SND_ModuleWhere, SND_ModuleClose, SND_ModuleFrames};
    return NULL;
}
