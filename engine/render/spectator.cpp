/*
 * Keeps a target and a zoom factor and lays them over a view passed by value. Input events change
 * these two through takeKeys, and apply reads them for each view it is given.
 */
#include "engine/render/spectator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr float kZoomStep = 1.25f;
constexpr float kZoomLimit = 8;
}  // namespace

void Spectator::followNext(World& world) {
  std::vector<ObjectRef> all = world.findAllWithTag(followTag_);
  auto it = std::find(all.begin(), all.end(), target_);
  // A target no longer in the tagged list starts the round again at the first object.
  if (!target_ || it == all.end()) {
    target_ = all.empty() ? ObjectRef{} : all.front();
    return;
  }
  ++it;
  target_ = it == all.end() ? ObjectRef{} : *it;
}

void Spectator::zoom(int steps) {
  // The clamp swallows steps: ten from 1 would give about 9.3, held at 8, and one back then gives
  // 6.4.
  zoom_ = std::clamp(zoom_ * std::pow(kZoomStep, static_cast<float>(steps)), 1 / kZoomLimit,
                     kZoomLimit);
}

void Spectator::reset() {
  target_ = {};
  zoom_ = 1;
}

void Spectator::takeKeys(const Input& input, World& world) {
  for (const InputEvent& e : input.events()) {
    if (e.type == InputEvent::Type::Wheel && e.amount != 0) zoom(e.amount > 0 ? 1 : -1);
    if (e.type != InputEvent::Type::KeyDown) continue;
    const std::string& key = e.text;
    if (key == "Tab")
      followNext(world);
    else if (key == "=" || key == "+" || key == "Keypad +")
      zoom(1);
    else if (key == "-" || key == "Keypad -")
      zoom(-1);
    else if (key == "Home")
      reset();
  }
}

View Spectator::apply(View v) const {
  v.orthographicSize /= zoom_;
  // Once the followed object is gone the given centre stays, still zoomed.
  if (GameObject* o = target_.get()) {
    Vec3 p = o->position();
    v.centre = {p.x, v.centre.y, p.z};
  }
  return v;
}

}  // namespace engine
