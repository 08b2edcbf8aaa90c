#pragma once

// What the long-session tests watch of their own process: the files it holds open and the memory
// it occupies, read from /proc.
namespace testenv {

// The number of entries of /proc/self/fd: the process's open files, counted once the shared worker
// threads have finished and gone.
int openDescriptors();
// The resident memory of the process in kilobytes (VmRSS of /proc/self/status); -1 when unknown.
long long residentKilobytes();

} // namespace testenv
