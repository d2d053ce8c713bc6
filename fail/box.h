// A failure told in a box: the platform's message box, and standard error where no box could be
// shown (no desktop to show it on), so that what went wrong is never lost.
#pragma once

#include "platform/api.h"

int FAIL_Box(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
