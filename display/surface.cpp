// Access to the back buffer's pixels, and recovery of surfaces the platform took away.
#include "display/ddraw.h"

#include <string.h>

// Switching away from an exclusive full-screen program loses its surfaces; without a restore
// the screen would stay black after coming back. The frame that found out is skipped.
static HRESULT DDRAW_Recover(HRESULT result) {
    if (result == DDERR_SURFACELOST)
        PrimarySurface->Restore();
    return result;
}

// The whole surface, no waiting: a busy surface fails at once.
static HRESULT DDRAW_LockBack(DDSURFACEDESC2 *desc) {
    memset(desc, 0, sizeof *desc);
    desc->dwSize = sizeof *desc;
    return DDRAW_Recover(BackSurface->Lock(NULL, desc, 0, NULL));
}

int32_t DDRAW_GetPitch(void) {
    DDSURFACEDESC2 desc;
    if (DDRAW_LockBack(&desc) != DD_OK)
        return 0;
    BackSurface->Unlock(NULL);
    return desc.lPitch;
}

uint8_t *DDRAW_Lock(void) {
    DDSURFACEDESC2 desc;
    if (DDRAW_LockBack(&desc) != DD_OK)
        return NULL;
    return (uint8_t *)desc.lpSurface;
}

void DDRAW_Unlock(void) { BackSurface->Unlock(NULL); }

HRESULT DDRAW_Flip(void) {
    DDRAW_CountFrame();
    HRESULT result;
    do
        result = PrimarySurface->Flip(NULL, 0);
    while (result == DDERR_WASSTILLDRAWING);
    return DDRAW_Recover(result);
}
