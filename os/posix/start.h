// A pthread's start, for the systems' OS_StartThread (POSIX, the browser's workers): the
// function and its context handed to the thread's own entry, which takes them first.
#pragma once

#include "os/threads.h"

struct OS_ThreadStart {
    void (*fn)(void *);
    void *context;
};

// A thread entering at run with fn and context to take (OS_TakeStart): 0 where none was started.
OS_Thread OS_Create(void *(*run)(void *), void (*fn)(void *), void *context);

// The start a thread's entry was given, freed.
OS_ThreadStart OS_TakeStart(void *start);
