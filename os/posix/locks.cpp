// Threads started, joined and meeting on POSIX systems and in the browser's threaded page:
// pthreads, their mutexes and semaphores.
#include "os/posix/start.h"

#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <unistd.h>

OS_Thread OS_Create(void *(*run)(void *), void (*fn)(void *), void *context) {
    pthread_t thread;
    // The start is on the heap because it outlives this call; the new thread takes and frees it
    // through OS_TakeStart.
    OS_ThreadStart *start = new OS_ThreadStart{fn, context};
    if (pthread_create(&thread, NULL, run, start) == 0)
        return (OS_Thread)thread;
    // No thread was made to take it, so it is freed here.
    delete start;
    return 0;
}

OS_ThreadStart OS_TakeStart(void *start) {
    OS_ThreadStart s = *(OS_ThreadStart *)start;
    delete (OS_ThreadStart *)start;
    return s;
}

void OS_JoinThread(OS_Thread thread) {
    if (thread)
        pthread_join((pthread_t)thread, NULL);
}

struct OS_Lock {
    pthread_mutex_t mutex;
};

OS_Lock *OS_NewLock(void) { return new OS_Lock{PTHREAD_MUTEX_INITIALIZER}; }
void OS_Take(OS_Lock *lock) { pthread_mutex_lock(&lock->mutex); }
void OS_Give(OS_Lock *lock) { pthread_mutex_unlock(&lock->mutex); }

struct OS_Signal {
    sem_t count;
};

OS_Signal *OS_NewSignal(void) {
    OS_Signal *signal = new OS_Signal;
    // pshared 0 shares the semaphore among this process' threads only, and a count of 0 makes the
    // first OS_Await wait for an OS_Raise.
    sem_init(&signal->count, 0, 0);
    return signal;
}

void OS_Raise(OS_Signal *signal) { sem_post(&signal->count); }

void OS_Await(OS_Signal *signal) {
    // sem_wait fails with EINTR when a signal lands; the loop waits again.
    while (sem_wait(&signal->count) != 0) {
    } // interrupted: wait on
}

void OS_FreeSignal(OS_Signal *signal) {
    sem_destroy(&signal->count);
    delete signal;
}

void OS_Spin(void) {
#if defined(__i386__) || defined(__x86_64__)
    // A pause hint for a spin loop on x86; elsewhere the CPU is given up.
    __builtin_ia32_pause();
#else
    sched_yield();
#endif
}

void OS_Yield(void) { sched_yield(); }
// Milliseconds to microseconds: 5 becomes 5000.
void OS_Nap(int32_t milliseconds) { usleep((useconds_t)milliseconds * 1000); }
