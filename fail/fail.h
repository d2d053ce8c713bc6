// Why the last call that failed failed: one reason kept at the floor, so that any area (a decoder,
// the palette files, an effect) can say it, the start-up box can show it, and an effect can read
// it back while its frames run.
#pragma once

#include "fxframe.h" // FAIL_Say and FAIL_Reason, which effects call too

#include <stdint.h>

// FAIL_Say of a named thing of the program's: "what \"name\": why". Returns 0.
int32_t FAIL_About(const char *what, const char *name, const char *why);


// In a demo, a part called a service the demo keeps for itself (its music, its tempo): said on
// standard error once a program for each call, with what happens instead.
void FAIL_LeftToDemo(const char *part, const char *call, const char *instead);
