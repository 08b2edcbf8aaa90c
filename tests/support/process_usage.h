#pragma once

#include <functional>

// What the long-session tests watch of their own process: the files it holds open and the memory
// it occupies, read from /proc.
namespace testenv {

// The number of entries of /proc/self/fd: the process's open files, counted once the shared worker
// threads have finished and gone.
int openDescriptors();
// The resident memory of the process in kilobytes (VmRSS of /proc/self/status); -1 when unknown.
long long residentKilobytes();

// Plays `rounds` rounds of a session (`play` is given the round's number, from 1, and returns false
// to stop at a fatal failure) and expects the open files after the last round to be those after the
// first, and the memory to grow less than `memoryBoundKilobytes` from round 10 to the end.
void expectFlatOverRounds(
    int rounds, const std::function<bool(int round)> &play, long long memoryBoundKilobytes = 30 * 1024);

} // namespace testenv
