// Presentation: the frame just drawn goes into the locked back buffer, one row at a time.
#include "app/app.h"
#include "display/ddraw.h"
#include "effect/vis.h"
#include "frame/frame.h"

#include <string.h>

// The bytes of one frame row as the display holds it.
static int32_t FB_RowBytes(void) {
    return VIS_Depth == 8 ? VIS_Width * 4 : (VIS_Width * VIS_Depth) >> 3;
}

static void FB_CopyRows(uint8_t *dst, int32_t pitch, const uint8_t *src, int32_t row) {
    for (int32_t y = 0; y < VIS_Height; y++) {
        memcpy(dst, src, (size_t)row);
        src += row;
        dst += pitch;
    }
}

void FB_Present(void) {
    int32_t pitch = DDRAW_GetPitch();
    uint8_t *dst = DDRAW_Lock();
    if (!dst)
        return; // the flip shows what the back buffer held
    int32_t row = FB_RowBytes();
    // Rows narrower than the frame's would overlap into a garbled picture: show nothing new.
    if (row > 0 && pitch >= row) {
        const uint8_t *src = FrameBuffer;
        if (VIS_Depth == 8) {
            FB_Convert8To32(ConvertBuffer, FrameBuffer);
            src = (const uint8_t *)ConvertBuffer;
        }
        FB_CopyRows(dst, pitch, src, row);
    }
    DDRAW_Unlock();
}
