// What a host that cuts an effect's hook short (the live host, after a crash or a stuck band)
// asks of the row bands.
#pragma once

#include <stdint.h>

// After a hook was left by a jump in the middle of a PAR_Rows call: the call is given up, its
// workers that have not ended their band within a moment are left to it (never joined, not even
// at exit), and new ones start at the next call, so that later frames use every core again.
// Returns how many were left in a band: the code they run must stay loaded. 0 when no call was
// under way.
int32_t PAR_Abandon(void);
