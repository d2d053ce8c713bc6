// The table of files built into the program, and finding one by its name.
#include "data/data.h"

#include <string.h>

// Set before main runs by the table the build makes; zero, an empty table, where there is none.
static const DataFile *DataTable;
static int32_t DataCount;
static const char *DataTitle;

void DATA_SetTitle(const char *title) { DataTitle = title && *title ? title : NULL; }
const char *DATA_Title(void) { return DataTitle; }

void DATA_SetFiles(const DataFile *files, int32_t count) {
    DataTable = files;
    DataCount = files ? count : 0;
}

const DataFile *DATA_Files(int32_t *count) {
    *count = DataCount;
    return DataTable;
}

const uint8_t *DATA_Get(const char *name, int32_t *size) {
    if (size)
        *size = 0;
    for (int32_t i = 0; name && i < DataCount; i++) {
        if (strcmp(DataTable[i].name, name) != 0)
            continue;
        if (size)
            *size = (int32_t)(DataTable[i].end - DataTable[i].start);
        return DataTable[i].start;
    }
    return NULL;
}
