// The one reason kept for the user: written by whoever fails, read by whoever tells.
#include "fail/fail.h"

#include <stdio.h>
#include <string.h>

// Holds at most 255 characters; snprintf cuts a longer reason short, and each new reason replaces
// the last.
static char Reason[256];

void FAIL_Say(const char *reason) { snprintf(Reason, sizeof Reason, "%s", reason ? reason : ""); }

int32_t FAIL_About(const char *what, const char *name, const char *why) {
    snprintf(Reason, sizeof Reason, "%s \"%s\": %s", what, name ? name : "(null)", why);
    return 0;
}

const char *FAIL_Reason(void) { return Reason; }

void FAIL_LeftToDemo(const char *part, const char *call, const char *instead) {
    // Remembers up to eight call names by pointer, so each must stay valid; names are compared by
    // content, and once all eight slots are taken, any new call is printed every time.
    static const char *said[8];
    for (const char *&one : said) {
        if (one && !strcmp(one, call))
            return;
        if (!one) {
            one = call;
            break;
        }
    }
    fprintf(stderr, "demo: the part %s called %s, which a demo keeps for itself: %s\n", part, call,
            instead);
}
