#pragma once
class QWidget;
// With QUORLIX_STARTUP_TRACE set, prints to stderr how long after the process began the
// window was first painted: the whole-program start-up time, including the loader.
void TraceFirstPaint(QWidget *window);
