// A one-line note on a panel, shown when a control asks for it: Show writes `note` into the text
// label on this object, and the line clears again after `seconds` of real time (a note is read
// on a menu, whether or not the game runs) or when the panel is hidden. A second Show while the
// note is up shows it for `seconds` from then.
#pragma once

#include <string>

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class PanelNote : public engine::Component {
  ENGINE_KIND(PanelNote)
 public:
  std::string note;
  float seconds = 3;

  template <class A>
  void fields(A& a) {
    a("note", note);
    a("seconds", seconds);
  }
  static void describe(engine::KindBuilder<PanelNote>& k);

  void Show();
  void onDisable() override;

 private:
  engine::Routine ClearLater();
  void clear();
};
