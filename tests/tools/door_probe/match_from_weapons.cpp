// Compiled as weapons code: the match folder is above weapons, so it is not on its path.
#include "match/gm.h"
