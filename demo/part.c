/* Compiled beside an effect: its settings and hooks in one record a host finds by name. In a
   live effect library it is FXLIVE_Hooks, exported (C++ names of functions are mangled, and
   TinyCC exports nothing else from a DLL on Windows); in a demo's program the build names it
   after the part (FX_PART_HOOKS), whose own names it renames the same way. C, so that every
   compiler the live host builds with takes it: the quick one for C effects as well as g++. */
#include "fxframe.h"

#include "demo/part.h"

#ifdef FX_PART_HOOKS
#define FX_PART_EXPORT
#else
#define FX_PART_HOOKS FXLIVE_Hooks
#ifdef _WIN32
#define FX_PART_EXPORT __declspec(dllexport)
#else
#define FX_PART_EXPORT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif
FX_PART_EXPORT EffectHooks FX_PART_HOOKS = {&VIS_Width, &VIS_Height, &VIS_Depth,
                                            VIS_Init,   VIS_Frame,   VIS_Shutdown};
#ifdef __cplusplus
}
#endif
