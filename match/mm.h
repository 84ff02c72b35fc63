// The main menu: shows the stored nickname in its input field, stores what the player types,
// and starts the match scene with the loading panel shown.
#pragma once

#include <string>

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class MM : public engine::Component {
  ENGINE_KIND(MM)
 public:
  // Put into an empty field when the match starts.
  static constexpr const char* kDefaultNick = "玩家";

  engine::Ref<engine::InputField> inputField;
  engine::ObjectRef loadPnl;
  template <class A>
  void fields(A& a) {
    a("inputField", inputField);
    a("loadPnl", loadPnl);
  }
  static void describe(engine::KindBuilder<MM>& k);

  void start() override;
  // Stores the field's text under "name", cleaned first (see cleanNickname); the field shows
  // the cleaned text.
  void SetNick();
  // An empty field gets kDefaultNick (with the field's change notification); then the match
  // scene is requested, the loading panel shown and the event sent.
  void StartGame();
};
