// C compiled into the host's memory by libtcc (TinyCC's library), for the live host's quick
// stage: no compiler process to start, no file to write and load. Undefined names resolve to the
// host's exported ones, the effect's own names to its own. Without libtcc the host has none.
#include "os/os.h"
#include "os/posix/memory.h"

#ifdef FX_HAVE_LIBTCC
#include <libtcc.h>

#include <mutex>
#include <set>

// libtcc keeps state of its own between calls: one call at a time, from any thread.
namespace {
std::mutex compiledLock;
std::set<void *> compiled; // every state made and not yet freed
} // namespace

static void OS_TakeError(void *said, const char *message) {
    std::string *first = (std::string *)said;
    if (first->empty())
        *first = message;
}

bool OS_HasMemoryCompiler(void) { return true; }

void *OS_CompileInMemory(const std::vector<std::string> &files,
                         const std::vector<std::string> &includes, std::string *why) {
    std::lock_guard<std::mutex> hold(compiledLock);
    TCCState *state = tcc_new();
    if (!state) {
        *why = "libtcc could not start";
        return NULL;
    }
    why->clear();
    tcc_set_error_func(state, why, OS_TakeError);
    // Its warnings mark code whose meaning TinyCC may take otherwise than the optimising compiler
    // (a function not declared returns an int): refused, left to that compiler.
    tcc_set_options(state, "-Werror");
    tcc_set_output_type(state, TCC_OUTPUT_MEMORY);
    for (const std::string &folder : includes)
        tcc_add_include_path(state, folder.c_str());
    bool ok = true;
    for (size_t i = 0; ok && i < files.size(); i++)
        ok = tcc_add_file(state, files[i].c_str()) == 0;
    if (!ok || tcc_relocate(state, TCC_RELOCATE_AUTO) < 0) {
        if (why->empty())
            *why = "libtcc refused the source";
        tcc_delete(state);
        return NULL;
    }
    compiled.insert(state);
    return state;
}

// The linker's bounds of the static initialisers (an object's table of files registers itself).
void *OS_LoadCompiled(void *made) {
    typedef void (*Initialiser)(void);
    TCCState *state = (TCCState *)made;
    std::unique_lock<std::mutex> hold(compiledLock);
    Initialiser *at = (Initialiser *)tcc_get_symbol(state, "__init_array_start");
    Initialiser *end = (Initialiser *)tcc_get_symbol(state, "__init_array_end");
    hold.unlock();
    for (; at && end && at < end; at++)
        (*at)();
    return made;
}

bool OS_IsCompiled(void *library) {
    std::lock_guard<std::mutex> hold(compiledLock);
    return compiled.count(library) != 0;
}

void *OS_CompiledSymbol(void *library, const char *name) {
    std::lock_guard<std::mutex> hold(compiledLock);
    return tcc_get_symbol((TCCState *)library, name);
}

void OS_FreeCompiled(void *library) {
    std::lock_guard<std::mutex> hold(compiledLock);
    compiled.erase(library);
    tcc_delete((TCCState *)library);
}
#else
bool OS_HasMemoryCompiler(void) { return false; }

void *OS_CompileInMemory(const std::vector<std::string> &, const std::vector<std::string> &,
                         std::string *why) {
    *why = "no compiler in memory here";
    return NULL;
}

void *OS_LoadCompiled(void *made) { return made; }
bool OS_IsCompiled(void *) { return false; }
void *OS_CompiledSymbol(void *, const char *) { return NULL; }
void OS_FreeCompiled(void *) {}
#endif
