// What the game may set on rendering components: the camera (straight down; world x to screen
// x, world z to screen up), sprite and mesh renderers, the material's main texture, and text
// labels placed in the world. Rendering reads the scene and never changes it.
#pragma once

#include "../render/camera.h"
#include "../render/world_renderers.h"
