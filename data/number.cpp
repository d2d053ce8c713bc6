// Numbers read strictly from text: what strtol and strtod take beyond a plain number (spaces, a
// '+', "inf", hexadecimal) is a mistake in an option or a file, not a number.
#include "data/data.h"

#include <errno.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

bool DATA_Integer(const char *text, int64_t low, int64_t high, int64_t *out) {
    const char *digits = text && *text == '-' ? text + 1 : text;
    if (!digits || !*digits || strspn(digits, "0123456789") != strlen(digits))
        return false;
    errno = 0;
    long long v = strtoll(text, NULL, 10);
    if (errno || v < low || v > high)
        return false;
    *out = v;
    return true;
}

bool DATA_Real(const char *text, double low, double high, double *out) {
    const char *digits = text && *text == '-' ? text + 1 : text;
    if (!digits || !*digits || !strchr("0123456789.", *digits) ||
        strspn(digits, "0123456789.eE+-") != strlen(digits))
        return false;
    char *end;
    double v = strtod(text, &end);
    if (*end || !isfinite(v) || v < low || v > high)
        return false;
    *out = v;
    return true;
}
