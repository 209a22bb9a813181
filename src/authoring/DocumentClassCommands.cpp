#include "authoring/AuthoringCommands.h"

CommandList DocumentClassCommands(Authoring &) { return {}; }
