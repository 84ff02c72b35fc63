#pragma once
#include "engine/low/base.h"
#include "engine/high/other.h"
