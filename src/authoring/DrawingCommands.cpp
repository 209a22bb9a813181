#include "authoring/AuthoringCommands.h"

CommandList DrawingCommands(Authoring &) { return {}; }
