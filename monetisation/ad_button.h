// Turns the button on its object into one that unlocks something after a rewarded video: a
// click opens the bridge's reward dialog; a successful video stores 1 under `key` in the
// player's settings, and the button hides itself whenever that mark is there (read every
// frame, so a mark written by another button with the same key hides this one too).
#pragma once

#include <cstdint>
#include <string>

#include "engine/api/world.h"

// How the storage key is formed when the button is created.
enum class AdKeyType : int32_t {
  Guid = 0,        // a new random identifier each time the object is created
  ParentName = 1,  // the parent object's name
  Input = 2,       // the scene's text, unchanged
};

template <>
struct engine::EnumNames<AdKeyType> {
  static constexpr const char* names_[] = {"Guid", "ParentName", "Input"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 3;
};

class ADButton : public engine::Component {
  ENGINE_KIND(ADButton)
 public:
  static constexpr const char* kDialog = "观看视频解锁";

  std::string key;
  AdKeyType adKeyType = AdKeyType::Guid;

  template <class A>
  void fields(A& a) {
    a("key", key);
    a("adKeyType", adKeyType);
  }
  void awake() override;
  void update() override;

 private:
  void UnlockRewardAD();
};
