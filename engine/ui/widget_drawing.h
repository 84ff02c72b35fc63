// The widgets' part of a frame's draw list (engine/render/draw_list.h), added through its
// DrawListLayer: every drawn widget in drawing order (widget.h), those that hang under world
// objects (isWorldAttached) among the labels over the world at their object's place, the rest
// on the screen over everything.
//
// A widget is drawn as its kind shows it: a label's text in its rectangle with the dark edge
// every text gets; an image's sprite, tint and fill (turned with its object on the screen); a
// health bar as a dark back with its fill over it; a stick as a faint disc, its rim and its knob,
// all scaled by its opacity; a button's sprite and tint; an input field as a light box with its
// text on one line, and a caret while it is typed into. Plain layout widgets draw nothing.
#pragma once

#include "../render/draw_list.h"

namespace engine {

class World;

// The frame: the world from the scene's view (View::of) or from the given one (a spectator's),
// and the widgets over it.
DrawList buildDrawList(World& world, const SpriteCatalogue& catalogue);
DrawList buildDrawList(World& world, const SpriteCatalogue& catalogue, const View& view);

}  // namespace engine
