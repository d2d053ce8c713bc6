// The port a sync editor listens on, said once for the editor and the live host alike.
#include "sync/sync.h"

#include <stdlib.h>
#include <string.h>

int32_t SYNC_ParsePort(const char *text) {
    if (!text || !*text || *text == '0' || strlen(text) > 5 ||
        strspn(text, "0123456789") != strlen(text))
        return 0;
    long port = strtol(text, NULL, 10);
    return port <= 65535 ? (int32_t)port : 0;
}

int32_t SYNC_EnvironmentPort(const char **text) {
    *text = getenv("FX_SYNC_PORT");
    return *text ? SYNC_ParsePort(*text) : SYNC_PORT_DEFAULT;
}
