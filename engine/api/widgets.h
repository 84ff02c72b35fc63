// Screen widgets: text labels, the text input field, on-screen sticks feeding input axes, images
// (sprite, tint, fill amount), the health bar (value clamped to min..max), buttons whose clicks
// call bound operations by name, and the screen rectangle with anchors they share. Widgets are
// data the renderer draws; the game changes their fields, the engine never does except for
// input the player gives.
//
// Screens are laid out on a reference canvas: the object at the root of a screen's widgets
// carries a CanvasScaler (canvas_scaler.h), and every `position`, `size`, text `fontSize` and
// stick `radius` below it is a unit of a 1280 x 720 canvas scaled by the screen's shorter side
// (a unit is shorter side / 720 pixels), so a screen authored for 1280 x 720 is drawn exactly
// so there, and elsewhere the canvas keeps 720 units of height while its width follows the
// screen: 1281 at 854 x 480, 1600 at 2400 x 1080, 960 (the narrowest) at 2048 x 1536. The
// widgets at the top of a canvas lay out inside the screen's safe area; a `fullScreen` one (a
// backdrop) covers the whole screen. `overlap` declares a panel or dialog that may cover what
// is drawn before it, or a plate its later siblings lie on. screenRect(), screenPosition() and
// setScreenPosition() are in screen pixels, as input and drawing are.
//
// The player's input reaches widgets at the start of each frame, before its fixed steps: a
// button clicks when a press is let go over it or its shortcut key goes down (only while it
// can be clicked), a stick feeds its two axes, and losing the window's focus sends the named
// message "OnApplicationPause" with 1 to every root object (0 when it comes back).
#pragma once

#include "../ui/button.h"
#include "../ui/canvas_scaler.h"
#include "../ui/health_bar.h"
#include "../ui/image.h"
#include "../ui/input_field.h"
#include "../ui/text.h"
#include "../ui/virtual_stick.h"
#include "../ui/widget.h"
