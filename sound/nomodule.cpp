// Builds without a tracker module player: modules are refused with that reason.
#include "sound/decoder.h"
#include "sound/sound.h"

void SND_UseModule(void) { SND_ModuleOpener = SND_OpenModule; }

const char *SND_OpenModule(const uint8_t *, int32_t, SndDecoder *) {
    return "not Ogg Vorbis, and this build has no tracker module player (libopenmpt)";
}
