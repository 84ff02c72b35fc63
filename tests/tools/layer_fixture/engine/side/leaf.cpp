// Depends one way only: in no circle.
#include "engine/low/base.h"
#include <vector>
