// The keyboard: which keys are down, which went down or up since the effect's last frame, and
// the characters typed.
#include "input/input.h"

#include <string.h>

static uint8_t KeyHeld[256];
static uint8_t KeyWentDown[256], KeyWentUp[256];   // since the frame started last
static uint8_t KeyFrameDown[256], KeyFrameUp[256]; // what the effect reads this frame
static int32_t Typed[64];
static int32_t TypedFirst, TypedCount;

static int32_t KEY_Valid(int32_t key) { return key >= 0 && key < 256; }

int32_t KEY_Down(int32_t key) { return KEY_Valid(key) && KeyHeld[key]; }

int32_t KEY_Pressed(int32_t key) { return KEY_Valid(key) && KeyFrameDown[key]; }

int32_t KEY_Released(int32_t key) { return KEY_Valid(key) && KeyFrameUp[key]; }

int32_t KEY_Char(void) {
    if (!TypedCount)
        return 0;
    int32_t c = Typed[TypedFirst];
    TypedFirst = (TypedFirst + 1) % 64;
    TypedCount--;
    return c;
}

static void KEY_Type(int32_t c) {
    if (TypedCount == 64) { // the oldest goes
        TypedFirst = (TypedFirst + 1) % 64;
        TypedCount--;
    }
    Typed[(TypedFirst + TypedCount) % 64] = c;
    TypedCount++;
}

// Windows gives a character past U+FFFF as two UTF-16 halves, one WM_CHAR each: the first is
// kept until the second makes the code point. Other platforms give the code point at once.
static void KEY_Typed(uint32_t unit) {
    static uint32_t high;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high)
            KEY_Type((int32_t)(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)));
        high = 0;
        return;
    }
    high = 0;
    KEY_Type((int32_t)unit);
}

int32_t KEY_Message(UINT message, WPARAM wParam, LPARAM lParam) {
    int32_t key = (int32_t)(wParam & 0xFF);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Bit 30: the key was down already, so this is the keyboard's repeat.
        if (!(lParam & (1L << 30)) || !KeyHeld[key])
            KeyWentDown[key] = 1;
        KeyHeld[key] = 1;
        return 1;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyWentUp[key] = KeyHeld[key] || KeyWentDown[key];
        KeyHeld[key] = 0;
        return 1;
    case WM_CHAR:
        if (wParam)
            KEY_Typed((uint32_t)wParam);
        return 1;
    default: return 0;
    }
}

void KEY_StartFrame(void) {
    memcpy(KeyFrameDown, KeyWentDown, sizeof KeyFrameDown);
    memcpy(KeyFrameUp, KeyWentUp, sizeof KeyFrameUp);
    memset(KeyWentDown, 0, sizeof KeyWentDown);
    memset(KeyWentUp, 0, sizeof KeyWentUp);
}

void KEY_Clear(void) {
    memset(KeyHeld, 0, sizeof KeyHeld);
    memset(KeyWentDown, 0, sizeof KeyWentDown);
    memset(KeyWentUp, 0, sizeof KeyWentUp);
    memset(KeyFrameDown, 0, sizeof KeyFrameDown);
    memset(KeyFrameUp, 0, sizeof KeyFrameUp);
    TypedFirst = TypedCount = 0;
}
