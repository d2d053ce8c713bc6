// The DirectDraw interfaces' identifiers, defined here from the system's own header rather than
// taken from dxguid's library, whose one object holds every DirectX identifier (18 KB).
#include <initguid.h>

#include <ddraw.h>
