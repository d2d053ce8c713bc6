// DirectDraw checks each record's dwSize against its own; a record of another size fails every
// call at run time, so the sizes the 32-bit system expects are held here at compile time.
#include "platform/api.h"

#if !defined(_WIN64)
static_assert(sizeof(DDSURFACEDESC2) == 124, "DDSURFACEDESC2 must be 124 bytes on 32-bit Windows");
#endif
static_assert(sizeof(DDSCAPS2) == 16, "DDSCAPS2 must be 16 bytes");

// An effect's key names are the system's virtual-key codes, held equal here where the system's
// own names are known.
#include "fxframe.h"
static_assert(KEY_BACKSPACE == VK_BACK && KEY_TAB == VK_TAB && KEY_ENTER == VK_RETURN &&
                  KEY_SHIFT == VK_SHIFT && KEY_CONTROL == VK_CONTROL && KEY_ALT == VK_MENU &&
                  KEY_PAUSE == VK_PAUSE && KEY_ESCAPE == VK_ESCAPE && KEY_SPACE == VK_SPACE,
              "editing keys");
static_assert(KEY_PAGEUP == VK_PRIOR && KEY_PAGEDOWN == VK_NEXT && KEY_END == VK_END &&
                  KEY_HOME == VK_HOME && KEY_LEFT == VK_LEFT && KEY_UP == VK_UP &&
                  KEY_RIGHT == VK_RIGHT && KEY_DOWN == VK_DOWN && KEY_INSERT == VK_INSERT &&
                  KEY_DELETE == VK_DELETE,
              "moving keys");
static_assert(KEY_PAD0 == VK_NUMPAD0 && KEY_PAD9 == VK_NUMPAD9 && KEY_PADMULTIPLY == VK_MULTIPLY &&
                  KEY_PADADD == VK_ADD && KEY_PADSUBTRACT == VK_SUBTRACT &&
                  KEY_PADDECIMAL == VK_DECIMAL && KEY_PADDIVIDE == VK_DIVIDE,
              "number pad");
static_assert(KEY_F1 == VK_F1 && KEY_F12 == VK_F12 && KEY_A == 'A' && KEY_Z == 'Z' &&
                  KEY_0 == '0' && KEY_9 == '9',
              "function keys, letters and digits");
