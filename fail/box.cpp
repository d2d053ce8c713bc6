// The box, or standard error when the box itself fails: a program started from a console (the
// live host) or by a script still says why it ended. A box not shown answers 0; under Wine, where
// the desktop did not come up, -1.
#include "fail/box.h"

#include <stdio.h>
#include <string.h>

int FAIL_Box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    int answer = MessageBoxA(owner, text, caption, type);
    if (answer <= 0) {
        size_t length = text ? strlen(text) : 0;
        fprintf(stderr, "%s: %s%s", caption ? caption : "Error", text ? text : "",
                length && text[length - 1] == '\n' ? "" : "\n");
        fflush(stderr);
    }
    return answer;
}
