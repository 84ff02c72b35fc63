// Include-check fixture: a public engine header including the JSON library.
#pragma once

#include <nlohmann/json.hpp>
