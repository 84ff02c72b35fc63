// Screen widgets: text labels, the text input field, on-screen sticks feeding input axes, images
// (sprite, tint, fill amount), the health bar (value clamped to min..max), buttons whose clicks
// call bound operations by name, and the screen rectangle with anchors they share. Widgets are
// data the renderer draws; the game changes their fields, the engine never does except for
// input the player gives.
//
// The player's input reaches widgets at the start of each frame, before its fixed steps: a
// button clicks when a press is let go over it or its shortcut key goes down (only while it
// can be clicked), a stick feeds its two axes, and losing the window's focus sends the named
// message "OnApplicationPause" with 1 to every root object (0 when it comes back).
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"
#include "engine/ui/widget.h"
