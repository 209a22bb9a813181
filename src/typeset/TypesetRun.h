#pragma once
// The record of one run of the typeset controller, shared by the files that implement it.

#include "config/AppSettings.h"
#include "typeset/CompileCommand.h"
#include "typeset/TypesetController.h"

// What a run works on, fixed when it starts: the document may be edited, saved under another
// name or closed while the engine runs.
struct TypesetController::Run {
  TAppSettings settings;
  CompileJob job;
  QString documentName;
  PaperOption paper;
  int exitCode = -1;       // of the last program, when it ended by itself
  bool stopped = false;    // stop(): the user ended it
  bool abandoned = false;  // abandon() or the controller's end: nothing may touch the window
};
