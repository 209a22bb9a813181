#include "editing/CommentToggle.h"
