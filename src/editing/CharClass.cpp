#include "editing/CharClass.h"
