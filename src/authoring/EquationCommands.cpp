#include "authoring/AuthoringCommands.h"

CommandList EquationCommands(Authoring &) { return {}; }
