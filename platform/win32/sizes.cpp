// DirectDraw checks each record's dwSize against its own; a record of another size fails every
// call at run time, so the sizes the 32-bit system expects are held here at compile time.
#include "platform/api.h"

#if !defined(_WIN64)
static_assert(sizeof(DDSURFACEDESC2) == 124, "DDSURFACEDESC2 must be 124 bytes on 32-bit Windows");
#endif
static_assert(sizeof(DDSCAPS2) == 16, "DDSCAPS2 must be 16 bytes");
