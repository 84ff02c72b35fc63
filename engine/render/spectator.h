// A spectator's own view over the scene's: zoomed in or out, and following one of the objects
// that carry its follow tag when asked. It lives outside the scene, so watching changes nothing
// there; with neither zoom nor a followed combatant it is the scene's view.
//
// Its keys come through the engine's input like every other key (takeKeys, with the frame's
// events): Tab follows the next combatant, "=", "+" or the keypad's "+" zoom in and "-" or the
// keypad's "-" zoom out, a step each, as does each wheel turn (away from the user: in); Home
// goes back to the scene's view.
#pragma once

#include <string>

#include "../core/handle.h"
#include "view.h"

namespace engine {

class Input;
class World;

class Spectator {
 public:
  explicit Spectator(std::string followTag) : followTag_(std::move(followTag)) {}
  // Follows the next combatant after the current one in scene order (the first when none is
  // followed); after the last, back to the scene's view.
  void followNext(World& world);
  // Scales the view: steps > 0 come closer, < 0 step back; kept within 1/8..8 of the scene's.
  void zoom(int steps);
  void reset();
  // The spectator's keys among the events `input` holds for its frame.
  void takeKeys(const Input& input, World& world);
  bool following() const { return static_cast<bool>(target_); }
  float zoomFactor() const { return zoom_; }

  // The view to draw: the scene's, zoomed, centred on the followed combatant while it exists.
  View apply(View sceneView) const;

 private:
  std::string followTag_;
  ObjectRef target_;
  float zoom_ = 1;
};

}  // namespace engine
