// What a table of files calls: the source the build makes for each program's DATA
// (live/table.cpp) includes this alone, in the tree as in the SDK.
#pragma once

#include <stdint.h>

// Where a table's bytes are assembled: read-only data, in each platform's object format.
#if defined(__EMSCRIPTEN__)
#define DATA_SECTION ".section .rodata.fxdata,\"\",@"
#elif defined(_WIN32)
#define DATA_SECTION ".section .rdata,\"dr\""
#else
#define DATA_SECTION ".section .rodata"
#endif

// One file as the build put it into the program: its name on the effect's add_effect line
// (relative to that CMakeLists.txt's folder, with '/' between folders) and its bytes.
struct DataFile {
    const char *name;
    const uint8_t *start;
    const uint8_t *end; // one past the last byte
};

// Makes files the program's table: called by the table the build makes for each program, before
// main runs, and by the live host when it swaps an effect with its own table in or out.
void DATA_SetFiles(const DataFile *files, int32_t count);

// The program's title (its add_effect or add_demo line's TITLE): called by the table the build
// makes where the line gives one.
void DATA_SetTitle(const char *title);

// Make a decoder available (sound/, picture/): called by the table for the kinds of file its data
// holds (an Ogg stream, a file named as a module, a PNG), and by hosts that may play or load any.
// Until then its code is not even linked in, and such a file is refused with that reason.
void SND_UseVorbis(void);
void SND_UseModule(void);
void PIC_UsePng(void);
