#pragma once
class SpellController;
class Workbench;

// With QUORLIX_PERF_TRACE=<file> set, appends one line per event to that file, each written
// at once, for bench/program_bench and bench/startup.sh to read:
//   paint window ms=<since exec> wall=<epoch seconds> dispatcher=<class>
//   paint document ms=<since exec> wall=<epoch seconds>
//   key n=<count> code=0x<Qt key> paint_ms=<ms|none> latency_ms=<ms|none> stall_ms=<ms>
//   summary stall_ms=<ms> highlighting=<on|off> spelling=<on|loading|off>   (on SIGUSR1)
// Times of a key run from the moment the application sees it: paint_ms to the end of the
// event loop pass in which an editor view painted after it, latency_ms on to the moment the
// loop is next about to wait (all work the key caused is done); "none" when the loop went
// idle with no paint before the next key came.  stall_ms is the longest single pass of the
// window thread's event loop (time in which no input is looked at) since the line before.
// Qt's own event dispatcher (QT_NO_GLIB=1) is about to wait only when nothing posted is left
// to do; the GLib one says so on every pass, which makes latency_ms read short.
// Without the variable nothing is installed.
void TracePerformance(Workbench &bench, const SpellController *spelling);
