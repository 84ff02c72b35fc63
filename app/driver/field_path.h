// The driver reaches components and fields through the shared field paths (app/fields).
#pragma once

#include "app/fields/field_path.h"

namespace driver {

using fields::FieldTarget;
using fields::objectAt;
using fields::resolveField;
using fields::resolveObject;

}  // namespace driver
