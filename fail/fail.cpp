// The one reason kept for the user: written by whoever fails, read by whoever tells.
#include "fail/fail.h"

#include <stdio.h>

static char Reason[256];

void FAIL_Say(const char *reason) { snprintf(Reason, sizeof Reason, "%s", reason ? reason : ""); }

int32_t FAIL_About(const char *what, const char *name, const char *why) {
    snprintf(Reason, sizeof Reason, "%s \"%s\": %s", what, name ? name : "(null)", why);
    return 0;
}

const char *FAIL_Reason(void) { return Reason; }
