// winmm's wave output in the page: not yet over Web Audio, so the page has no audio device and
// music runs silent on the timer, as the core does wherever there is none.
#include "platform/web/web.h"

MMRESULT WINAPI waveOutOpen(HWAVEOUT *, UINT, const WAVEFORMATEX *, DWORD_PTR, DWORD_PTR, DWORD) {
    return MMSYSERR_NODRIVER;
}
MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT, WAVEHDR *, UINT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT, WAVEHDR *, UINT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutWrite(HWAVEOUT, WAVEHDR *, UINT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutPause(HWAVEOUT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutRestart(HWAVEOUT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutReset(HWAVEOUT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutClose(HWAVEOUT) { return MMSYSERR_INVALHANDLE; }
MMRESULT WINAPI waveOutGetPosition(HWAVEOUT, MMTIME *, UINT) { return MMSYSERR_INVALHANDLE; }
