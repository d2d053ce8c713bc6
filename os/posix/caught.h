// Between the threads' catches of faults (threads.cpp) and the handler of the process' faults
// (guard.cpp), which the live host installs.
#pragma once

// From a fault's handler: jumps out to the catch under way on this thread (OS_RunCaught), giving
// it the signal; false where there is none.
bool OS_JumpCaught(int signal);

// Whether a catch is under way on this thread.
bool OS_InCatch(void);
