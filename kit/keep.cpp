// Memory an effect keeps by name. It lives in the framework, which the live host holds while the
// effect's libraries come and go: a block outlives every swap.
#include "fxframe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {
struct Kept {
    std::string name;
    size_t bytes;
    void *memory;
};

// Each block once, freed at the end.
struct KeptBlocks {
    std::vector<Kept> blocks;
    ~KeptBlocks() {
        for (Kept &k : blocks)
            free(k.memory);
    }
};

KeptBlocks &Blocks(void) {
    static KeptBlocks kept;
    return kept;
}
} // namespace

void *FX_Keep(const char *name, size_t bytes) {
    if (!name || !*name || bytes == 0) {
        FAIL_Say("FX_Keep wants a name and a size above 0");
        return NULL;
    }
    Kept *found = NULL;
    for (Kept &k : Blocks().blocks)
        found = k.name == name ? &k : found;
    if (found && found->bytes == bytes)
        return found->memory;
    void *memory = calloc(1, bytes);
    if (!memory) {
        FAIL_Say("no memory for a block FX_Keep keeps");
        return NULL;
    }
    if (found) {
        fprintf(stderr, "FX_Keep: \"%.60s\" was %zu bytes, now %zu: made afresh\n", name,
                found->bytes, bytes);
        free(found->memory);
        *found = Kept{name, bytes, memory};
    } else {
        Blocks().blocks.push_back(Kept{name, bytes, memory});
    }
    return memory;
}
