// Pictures on the page's canvas: any mode at 16, 24 or 32 bits up to 4096 pixels a side, each
// picture converted to the canvas' red, green, blue and alpha bytes and placed by the one rule.
#include "platform/web/web.h"

#include "platform/fit.h"

#include <emscripten.h>

#include <vector>

HRESULT WEBP_SetMode(HWND__ *, int width, int height, int) {
    return width > 4096 || height > 4096 ? DDERR_INVALIDMODE : DD_OK;
}

int WEBP_RefreshRate(void) { return 60; }

// The canvas takes red, green, blue and alpha bytes; it is placed by the one rule (an area asked
// for, in a window's level, too: the page has no window to place it in).
HRESULT WEBP_Present(HWND__ *, const uint8_t *pixels, int pitch, int width, int height, int bpp,
                     const RECT *) {
    static std::vector<uint8_t> rgba;
    rgba.resize((size_t)width * height * 4);
    uint8_t *out = rgba.data();
    int bytes = bpp / 8;
    for (int y = 0; y < height; y++) {
        const uint8_t *p = pixels + (size_t)y * pitch;
        for (int x = 0; x < width; x++, p += bytes, out += 4) {
            if (bytes == 2) {
                unsigned v = p[0] | p[1] << 8, r = v >> 11, g = (v >> 5) & 63, b = v & 31;
                out[0] = (uint8_t)(r << 3 | r >> 2), out[1] = (uint8_t)(g << 2 | g >> 4);
                out[2] = (uint8_t)(b << 3 | b >> 2);
            } else { // blue, green, red in memory
                out[0] = p[2], out[1] = p[1], out[2] = p[0];
            }
            out[3] = 255;
        }
    }
    WEBP_Show(rgba.data(), width, height);
    return DD_OK;
}

// Scaled by whole factors (a fraction where not even 1x fits), pixelated, centred on black,
// following the page's size; frames shown are counted, for the tests.
// The JavaScript below is kept from the C++ formatter.
// clang-format off
EM_JS(void, WEBP_Put, (const uint8_t *rgba, int width, int height, int x, int y, int w, int h), {
    var canvas = Module.canvas;
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
        Module.fxImage = canvas.getContext('2d').createImageData(width, height);
    }
    Module.fxImage.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(Module.fxImage, 0, 0);
    var style = canvas.style;
    style.left = x + 'px', style.top = y + 'px', style.width = w + 'px', style.height = h + 'px';
    Module.fxFrames = (Module.fxFrames || 0) + 1;
    if (!Module.fxFirstFrame)
        Module.fxFirstFrame = performance.now(); // from the page's start: its start-up time
});
// clang-format on

// Placed by the one rule every platform follows.
void WEBP_Show(const uint8_t *rgba, int width, int height) {
    RECT at =
        FIT_Frame(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height);
    WEBP_Put(rgba, width, height, at.left, at.top, at.right - at.left, at.bottom - at.top);
}
