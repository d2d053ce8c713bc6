// Palette files built into the program: raw tables of 768 bytes (6 or 8 bits a component) and
// JASC's text format.
#include "frame/frame.h"

#include "fail/fail.h"
#include "data/data.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Packs each entry's bytes as red, green, blue under an opaque alpha; any bits other than 6 is
// read as 8. Example at 6 bits: 32 becomes 32 << 2 | 32 >> 4 = 130.
void PAL_FromRgb(const uint8_t *rgb, int32_t bits, uint32_t *table) {
    for (int32_t i = 0; i < 256; i++) {
        uint32_t c[3];
        for (int32_t k = 0; k < 3; k++) {
            uint32_t v = rgb[i * 3 + k];
            // A VGA DAC's 0..63 spread over 0..255: 63 becomes 255, 0 stays 0.
            c[k] = bits == 6 ? (v & 63) << 2 | (v & 63) >> 4 : v;
        }
        table[i] = 0xFF000000u | c[0] << 16 | c[1] << 8 | c[2];
    }
}

// "JASC-PAL", "0100", the count, then one "R G B" line an entry, 0..255 each.
static const char *PAL_Jasc(const uint8_t *bytes, int32_t size, uint32_t *table) {
    // A terminated copy keeps strtol from reading past the file's bytes.
    char *text = (char *)malloc((size_t)size + 1);
    if (!text)
        return "not enough memory";
    memcpy(text, bytes, (size_t)size);
    text[size] = 0;
    const char *why = NULL;
    // Parsing starts just past the eight signature bytes the caller has matched; strtol skips the
    // line breaks.
    char *at = text + 8, *end = NULL;
    long version = strtol(at, &end, 10), count = strtol(end, &at, 10);
    // An unchanged end means no version digits were found; "0100" reads as 100.
    if (end == text + 8 || version != 100 || count < 1 || count > 256)
        why = "its JASC header is not \"JASC-PAL\", \"0100\" and a count of 1 to 256";
    for (long i = 0; !why && i < 256; i++) {
        long c[3] = {0, 0, 0};
        // Entries past the count skip this loop and keep c at 0, so they become opaque black, and
        // all 256 entries are still written.
        for (int k = 0; i < count && k < 3 && !why; k++) {
            c[k] = strtol(at, &end, 10);
            // A failure stops both loops; the partly filled table is discarded by the caller.
            if (end == at || c[k] < 0 || c[k] > 255)
                why = "an entry of its JASC text is missing or outside 0..255";
            at = end;
        }
        table[i] = 0xFF000000u | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | (uint32_t)c[2];
    }
    free(text);
    return why;
}

int32_t PAL_LoadBits(const char *name, uint32_t *table, int32_t bits) {
    int32_t size = 0;
    const uint8_t *bytes = DATA_Get(name, &size);
    if (!bytes)
        return FAIL_About("palette", name, DATA_MISSING);
    if (!table)
        return FAIL_About("palette", name, "no table to load it into");
    uint32_t loaded[256];
    const char *why = NULL;
    // The signature is tested first, so a 768-byte file that starts with "JASC-PAL" is read as
    // text.
    if (size >= 8 && !memcmp(bytes, "JASC-PAL", 8)) {
        why = PAL_Jasc(bytes, size, loaded);
    } else if (size == 768) {
        int32_t small = 1; // every component within 0..63: a VGA palette
        for (int32_t i = 0; i < 768; i++)
            small &= bytes[i] < 64;
        // An explicit 8 reads even an all-small table at 8 bits; only 0 lets small choose.
        if (bits == 6 && !small)
            why = "it was said to be 6-bit, but holds components above 63";
        else
            PAL_FromRgb(bytes, bits ? bits : small ? 6 : 8, loaded);
    } else {
        why = "neither 768 bytes of red, green and blue nor JASC text";
    }
    if (why)
        return FAIL_About("palette", name, why);
    // The caller's table is written only here, after the whole file has parsed, so it stays
    // untouched on any failure.
    memcpy(table, loaded, sizeof loaded);
    return 1;
}

int32_t PAL_Load(const char *name, uint32_t *table) { return PAL_LoadBits(name, table, 0); }
