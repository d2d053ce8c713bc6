/* Built into every live effect library beside the effect: its hooks and settings under names
   the host can look up (C++ names of functions are mangled). C, so that every compiler the host
   builds with takes it: the quick one for C effects as well as the C++ one. */
#include "fxframe.h"

/* Marked for export on Windows: TinyCC exports nothing else from a DLL. */
#ifdef _WIN32
#define FXLIVE_EXPORT __declspec(dllexport)
#else
#define FXLIVE_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif
FXLIVE_EXPORT int32_t *FXLIVE_Width = &VIS_Width;
FXLIVE_EXPORT int32_t *FXLIVE_Height = &VIS_Height;
FXLIVE_EXPORT int32_t *FXLIVE_Depth = &VIS_Depth;
FXLIVE_EXPORT int32_t (*FXLIVE_Init)(uint8_t *) = VIS_Init;
FXLIVE_EXPORT void (*FXLIVE_Frame)(uint8_t *, float) = VIS_Frame;
FXLIVE_EXPORT void (*FXLIVE_Shutdown)(void) = VIS_Shutdown;
#ifdef __cplusplus
}
#endif
