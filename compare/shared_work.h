// SPDX-License-Identifier: MIT
#pragma once
// Work on the indices 0 ... Count - 1 shared among threads, each under the program's arithmetic
// environment: the x87 unit's control word and MPFR's exponent range and flags belong to a
// thread, so every thread sets its own (TFloatEnvironmentScope).

#include <functional>

// How many threads share a piece of work: Requested when positive, else one for each processor
// the process may run on (at least one).
int WorkThreads(int Requested);

// Calls Item(Index) once for each index, on Threads threads (WorkThreads; the calling thread is
// one of them, and those the system cannot start are done without), blocks of indices handed out
// in increasing order. After each block the calling thread calls Progress with the number of
// indices done so far, every thread's together, and, once all are done, with Count. What Item
// raises ends the work: the error of the smallest index that raised is raised again here, the one
// a single thread going in order would have met first; every smaller index has been done by then.
// An error of Progress ends the work as well.
void ShareWork(int Count, int Threads, const std::function<void(int Index)>& Item,
               const std::function<void(int Done)>& Progress = {});
