// Presentation: the frame just drawn goes into the locked back buffer, one row at a time.
#include "display/ddraw.h"
#include "fxframe.h"
#include "frame/frame.h"

#include <string.h>

// The depth of the pixels presented: 8-bit frames go through the palette into 32 bits.
static int32_t FB_SourceDepth(void) { return VIS_Depth == 8 ? 32 : VIS_Depth; }

// The depth the back buffer holds; not yet known, the frame's own.
static int32_t FB_TargetDepth(void) {
    return Display.backDepth ? Display.backDepth : FB_SourceDepth();
}

// The bytes of one frame row as the display holds it.
static int32_t FB_RowBytes(void) { return (VIS_Width * FB_TargetDepth()) >> 3; }

// Row by row; converted where the back buffer's depth is not the frame's (a window on a desktop
// of another depth, a 16-bit frame shown in a 32-bit mode).
static void FB_CopyRows(uint8_t *dst, int32_t pitch, const uint8_t *src, int32_t row) {
    int32_t from = FB_SourceDepth(), to = FB_TargetDepth();
    int32_t srcRow = (VIS_Width * from) >> 3;
    for (int32_t y = 0; y < VIS_Height; y++) {
        if (from == to)
            memcpy(dst, src, (size_t)row);
        else
            FB_ConvertRow(dst, to, src, from, VIS_Width);
        src += srcRow;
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
