// The one header through which the core sees platform names: Windows' own, or our declarations.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <mmsystem.h>
#include <ddraw.h>
#else
#include "platform/win32/win32.h"
#endif
