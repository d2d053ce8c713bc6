// The port a sync editor listens on, said once for the editor and the live host alike.
#include "sync/sync.h"

#include "data/data.h"

#include <stdlib.h>

int32_t SYNC_ParsePort(const char *text) {
    int64_t port;
    return text && *text != '0' && DATA_Integer(text, 1, 65535, &port) ? (int32_t)port : 0;
}

int32_t SYNC_EnvironmentPort(const char **text) {
    *text = getenv("FX_SYNC_PORT");
    return *text ? SYNC_ParsePort(*text) : SYNC_PORT_DEFAULT;
}
