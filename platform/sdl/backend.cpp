// The SDL provider's record beneath the emulated Win32 calls (a window SDL shows, it raises:
// it is active).
#include "platform/sdl/screen.h"

const PROV_Record PROV_Backend = {
    SDLP_Open,       SDLP_Show,        PROV_Always,     SDLP_Focus,      SDLP_Hide,
    SDLP_Size,       SDLP_Position,    SDLP_Frame,      SDLP_Place,      SDLP_ScreenSize,
    SDLP_Cursor,     SDLP_StayAwake,   SDLP_VideoUp,    SDLP_SetMode,    SDLP_Windowed,
    SDLP_Present,    SDLP_RefreshRate, SDLP_Pump,       SDLP_Wait,       true,
    SDLP_AudioOpen,  SDLP_AudioWrite,  SDLP_AudioTaken, SDLP_AudioHeard, SDLP_AudioPause,
    SDLP_AudioReset, SDLP_AudioClose,
};
