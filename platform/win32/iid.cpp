// The identifier of the DirectDraw 7 interface, for the providers that declare it themselves.
#include "platform/win32/win32.h"

const GUID IID_IDirectDraw7 = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};
