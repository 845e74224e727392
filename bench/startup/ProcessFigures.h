#pragma once

#include <QString>

// Figures of the running process, read from the kernel, for the start-up
// benchmark.
namespace ProcessFigures {

// Milliseconds since the process started, and in `reference` where the
// start was taken from. A launcher that sets KESTRIVA_BENCH_EXEC_US to the
// wall-clock time in microseconds just before it executes the program (as
// bench/startup/run.sh does) gives the start to the microsecond. Without it
// the start is the process start time in /proc/self/stat, counted in clock
// ticks (10 ms on most kernels). Either way dynamic loading and static
// initialisers count. Returns a negative value when neither can be read.
double msSinceStart(QString *reference);

// Resident memory (VmRSS in /proc/self/status) in KiB; -1 when unreadable.
qint64 residentKib();

} // namespace ProcessFigures
