// What the providers that play sound (SDL, the browser) share of winmm's wave output: each keeps
// its own devices and answers whether a handle is one of them.
#pragma once

#include "platform/win32/win32.h"

// True for a device the provider opened and has not closed.
bool WAVE_Known(HWAVEOUT device);
