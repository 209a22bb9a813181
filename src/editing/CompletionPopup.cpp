#include "editing/CompletionPopup.h"
