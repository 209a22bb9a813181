#include "editing/BracketMatch.h"
