// Reaches up: the circle the check must name.
#pragma once
#include "engine/high/top.h"
