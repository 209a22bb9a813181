#include "editing/CompletionList.h"
