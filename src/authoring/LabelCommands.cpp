#include "authoring/AuthoringCommands.h"

CommandList LabelCommands(Authoring &) { return {}; }
