/* An effect's settings and hooks as a host holds them: each part of a demo's program (its names
   renamed by the build) and each effect library the live host loads. Filled by demo/part.c,
   compiled beside the effect. C, so that every compiler an effect is built with takes it. */
#pragma once

#include <stdint.h>

typedef struct EffectHooks {
    int32_t *width, *height, *depth;
    int32_t (*init)(uint8_t *buffer);
    void (*frame)(uint8_t *buffer, float seconds);
    void (*shutdown)(void);
} EffectHooks;
