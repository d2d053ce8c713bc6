// Rows split into bands over a pool of worker threads started at the first call. Each worker has
// a job number it waits on: it spins a little (frames come back to back), then sleeps on its
// signal. The bands are fixed by the row count and the threads (a few a thread), and taken one at
// a time by whoever is free, the caller too, so a thread slowed by the machine takes fewer. The
// caller then spins until every worker says it is done, so the job's fields are never written
// while a worker reads them.
#include "data/data.h"
#include "fxframe.h"
#include "kit/par.h"
#include "os/threads.h"

#include <atomic>
#include <stdio.h>
#include <stdlib.h>

#define PAR_MAX 64
#define PAR_BANDS 4 // bands a thread
#define PAR_SPINS 2000 // pauses before a worker sleeps: some tens of microseconds

// The caller's round while it waits for the workers: at first a pause, later its processor given
// up, so that more threads than processors still move on.
static inline void PAR_Pause(int32_t round) {
    if (round < 1000)
        OS_Spin();
    else
        OS_Yield();
}

struct ParWorker {
    std::atomic<uint32_t> job;      // the job to run, raised by the caller
    std::atomic<uint32_t> done;     // the last job run
    std::atomic<int32_t> sleeping;  // 1 while it sleeps (or is about to) on its signal
    std::atomic<int32_t> abandoned; // 1 once given up in a band that did not end (PAR_Abandon)
    OS_Signal *wake;
    OS_Thread thread;
};

struct ParState {
    int32_t threads; // in force, 0 until the first call
    int32_t started; // workers running
    ParWorker *workers[PAR_MAX]; // each its own, kept by a worker given up

    void (*fn)(int32_t, int32_t, void *);
    void *user;
    int32_t rows;
    int32_t bands;
    uint32_t job;
    std::atomic<int32_t> next; // the next band to take
    std::atomic<int32_t> busy; // a PAR_Rows call under way
    std::atomic<int32_t> quit;
    std::atomic<int32_t> fault; // a worker's band crashed (its signal), where faults are caught
};

static ParState Par;

// Band i of n over rows: the same bands whichever thread draws them.
static void PAR_Band(int32_t i) {
    int32_t first = (int32_t)((int64_t)Par.rows * i / Par.bands);
    int32_t end = (int32_t)((int64_t)Par.rows * (i + 1) / Par.bands);
    if (end > first)
        Par.fn(first, end, Par.user);
}

// Bands taken until none is left (or, for a worker, until it is given up).
static void PAR_Take(void *worker) {
    ParWorker *w = (ParWorker *)worker;
    for (int32_t i; !(w && w->abandoned.load()) && (i = Par.next.fetch_add(1)) < Par.bands;)
        PAR_Band(i);
}

static void PAR_Work(void *context) {
    ParWorker *w = (ParWorker *)context;
    uint32_t seen = w->done.load(); // the job in force when it was started: not its to run
    for (;;) {
        uint32_t job = w->job.load(std::memory_order_acquire);
        for (int i = 0; job == seen && i < PAR_SPINS; i++) {
            OS_Spin();
            job = w->job.load(std::memory_order_acquire);
        }
        if (job == seen) {
            w->sleeping.store(1);
            if (w->job.load() == seen)
                OS_Await(w->wake);
            else if (w->sleeping.exchange(0) == 0)
                OS_Await(w->wake); // the caller saw us asleep and raised the signal: take it
            continue;
        }
        seen = job;
        if (Par.quit.load())
            return;
        // A crash in a band ends the band, not the process, where faults are caught: the caller
        // raises it again on its own thread.
        int32_t fault = OS_RunCaught(PAR_Take, w);
        if (fault)
            Par.fault.store(fault);
        if (w->abandoned.load())
            return; // its pool is gone: it touches nothing more
        w->done.store(job, std::memory_order_release);
    }
}

static void PAR_Stop(void) {
    Par.quit.store(1);
    Par.job++;
    for (int32_t i = 0; i < Par.started; i++) {
        ParWorker *w = Par.workers[i];
        w->job.store(Par.job);
        if (w->sleeping.exchange(0))
            OS_Raise(w->wake);
        OS_JoinThread(w->thread);
        OS_FreeSignal(w->wake);
        delete w;
    }
    Par.started = 0;
}

// FX_THREADS where it is a count the pool can have, read as every number the framework takes;
// else the processors, with a word (once) for a value that is no such count.
static int32_t PAR_Default(void) {
    int64_t n;
    const char *asked = getenv("FX_THREADS");
    if (DATA_Integer(asked, 1, PAR_MAX, &n))
        return (int32_t)n;
    int32_t cores = OS_Cores();
    cores = cores > PAR_MAX ? PAR_MAX : cores;
    static bool said;
    if (asked && !said) {
        said = true;
        fprintf(stderr, "FX_THREADS=\"%.40s\" is not a count of threads from 1 to %d: %d (the "
                        "processors') are used\n", asked, PAR_MAX, cores);
    }
    return cores;
}

// Workers up to count - 1 (the caller is the last): fewer where the system gives no more.
static void PAR_Start(int32_t count) {
    static bool registered;
    if (!registered && count > 1)
        registered = true, atexit(PAR_Stop);
    while (Par.started < count - 1) {
        ParWorker *w = new ParWorker;
        w->job.store(Par.job);
        w->done.store(Par.job);
        w->sleeping.store(0);
        w->abandoned.store(0);
        w->wake = OS_NewSignal();
        w->thread = OS_StartThread(PAR_Work, w);
        if (!w->thread) {
            OS_FreeSignal(w->wake);
            delete w;
            break;
        }
        Par.workers[Par.started++] = w;
    }
}

int32_t PAR_Threads(int32_t count) {
    if (count <= 0)
        count = PAR_Default();
    Par.threads = count > PAR_MAX ? PAR_MAX : count;
    return Par.threads;
}

void PAR_Rows(int32_t rows, void (*fn)(int32_t first, int32_t end, void *user), void *user) {
    if (!fn || rows <= 0)
        return;
    // The pool is one caller's at a time, and only its taker starts it: another thread's call
    // at the same moment, or a call from inside a band, draws its rows itself.
    if (Par.busy.exchange(1)) {
        fn(0, rows, user);
        return;
    }
    if (Par.threads == 0)
        PAR_Threads(0);
    if (Par.threads > 1 && Par.started < Par.threads - 1)
        PAR_Start(Par.threads);
    int32_t helpers = Par.threads - 1 < Par.started ? Par.threads - 1 : Par.started;
    if (helpers > rows - 1)
        helpers = rows - 1;
    if (helpers <= 0) { // one thread: the caller draws it all
        Par.busy.store(0);
        fn(0, rows, user);
        return;
    }
    Par.fn = fn;
    Par.user = user;
    Par.rows = rows;
    Par.bands = (helpers + 1) * PAR_BANDS < rows ? (helpers + 1) * PAR_BANDS : rows;
    Par.next.store(0);
    uint32_t job = ++Par.job;
    for (int32_t i = 0; i < helpers; i++) {
        ParWorker *w = Par.workers[i];
        w->job.store(job, std::memory_order_seq_cst);
        if (w->sleeping.exchange(0))
            OS_Raise(w->wake);
    }
    PAR_Take(NULL);
    for (int32_t i = 0; i < helpers; i++)
        for (int32_t round = 0; Par.workers[i]->done.load(std::memory_order_acquire) != job;
             round += round < 1000)
            PAR_Pause(round);
    int32_t fault = Par.fault.exchange(0);
    Par.busy.store(0);
    if (fault)
        OS_Refault(fault, "a PAR_Rows band");
}

int32_t PAR_Abandon(void) {
    if (!Par.busy.load())
        return 0;
    // A worker still in a band of the call cut short has a moment to end it.
    for (int32_t round = 0; round < 200; round++) {
        bool ended = true;
        for (int32_t i = 0; i < Par.started; i++)
            ended = ended && Par.workers[i]->done.load() == Par.job;
        if (ended)
            break;
        OS_Nap(1);
    }
    int32_t kept = 0, left = 0;
    for (int32_t i = 0; i < Par.started; i++) {
        ParWorker *w = Par.workers[i];
        if (w->done.load() == Par.job) {
            Par.workers[kept++] = w;
        } else {
            w->abandoned.store(1); // never joined; it ends by itself if its band ever does
            left++;
        }
    }
    Par.started = kept;
    Par.fault.store(0);
    Par.busy.store(0);
    return left;
}
