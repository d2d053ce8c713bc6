/* Built into every live effect library beside the effect: its hooks and settings under names
   the host can look up (C++ names of functions are mangled). C, so that every compiler the host
   builds with takes it: the quick one for C effects as well as the C++ one. */
#include "fxframe.h"

#ifdef __cplusplus
extern "C" {
#endif
int32_t *FXLIVE_Width = &VIS_Width;
int32_t *FXLIVE_Height = &VIS_Height;
int32_t *FXLIVE_Depth = &VIS_Depth;
int32_t (*FXLIVE_Init)(uint8_t *) = VIS_Init;
void (*FXLIVE_Frame)(uint8_t *, float) = VIS_Frame;
void (*FXLIVE_Shutdown)(void) = VIS_Shutdown;
#ifdef __cplusplus
}
#endif
