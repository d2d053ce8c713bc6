// A probe for the end-to-end tests: tells on standard output every file built into it, by name,
// with its size and an FNV-1a hash of its bytes as DATA_Get gives them, and its zero byte after.
#include "data/data.h"
#include "fxframe.h"

#include <stdio.h>
#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static uint32_t VIS_Hash(const uint8_t *bytes, int32_t size) {
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < size; i++)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

int32_t VIS_Init(uint8_t *) {
    int32_t count = 0;
    const DataFile *files = DATA_Files(&count);
    for (int32_t i = 0; i < count; i++) {
        int32_t size = -1;
        const uint8_t *bytes = DATA_Get(files[i].name, &size);
        printf("data %s %ld %08lx%s\n", files[i].name, (long)size,
               (unsigned long)VIS_Hash(bytes, size), bytes[size] == 0 ? "" : " unterminated");
    }
    printf("unknown %s\n", DATA_Get("tests/data/none", NULL) ? "found" : "null");
    printf("end\n");
    fflush(stdout);
    return 1;
}

void VIS_Frame(uint8_t *buffer, float) { memset(buffer, 200, (size_t)VIS_Width * VIS_Height); }

void VIS_Shutdown(void) {}
