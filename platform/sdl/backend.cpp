// The SDL provider's record beneath the emulated Win32 calls.
#include "platform/sdl/screen.h"

static bool SDLP_Active(void) { return true; } // SDL raises what it shows

const PROV_Record PROV_Backend = {
    SDLP_Open,      SDLP_Show,       SDLP_Active,     SDLP_Focus,      SDLP_Hide,
    SDLP_Size,      SDLP_Position,   SDLP_Frame,      SDLP_Place,      SDLP_ScreenSize,
    SDLP_Cursor,    SDLP_StayAwake,  SDLP_VideoUp,    SDLP_SetMode,    SDLP_Windowed,
    SDLP_Present,   SDLP_RefreshRate, SDLP_Pump,      SDLP_Wait,       true,
    SDLP_AudioOpen, SDLP_AudioWrite, SDLP_AudioTaken, SDLP_AudioHeard, SDLP_AudioPause,
    SDLP_AudioReset, SDLP_AudioClose,
};
