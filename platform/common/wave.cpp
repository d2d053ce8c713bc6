// Preparing a buffer for a device marks it, as Windows does; writing an unprepared one is refused
// by the provider.
#include "platform/common/wave.h"

MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT device, WAVEHDR *header, UINT) {
    if (!WAVE_Known(device) || !header)
        return MMSYSERR_INVALHANDLE;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR *header, UINT) {
    if (!WAVE_Known(device) || !header)
        return MMSYSERR_INVALHANDLE;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}
