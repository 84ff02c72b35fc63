// The settings panel: each row shows a setting's stored value, and the row's buttons change it
// through Raise, Lower (one step, held at the ends) or Cycle (one step, back to the lowest after
// the highest), each with the setting's name ("volume", see player_settings.h). A change is
// stored and applies at once: the global volume is set here; the sticks, the frame-rate read-out
// and the window's frame cap read the store themselves each frame.
//
// When its object starts it sets the global volume from the store and reports each damaged
// stored setting once on the engine's error channel (the game's log may be switched off).
#pragma once

#include <string>
#include <vector>

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class SettingsPanel : public engine::Component {
  ENGINE_KIND(SettingsPanel)
 public:
  struct Row {
    std::string setting;
    engine::Ref<engine::Text> value;
    template <class A>
    void fields(A& a) {
      a("setting", setting);
      a("value", value);
    }
  };
  engine::ObjectRef panel;  // shown by Open, hidden by Close
  std::vector<Row> rows;
  template <class A>
  void fields(A& a) {
    a("panel", panel);
    a("rows", rows);
  }
  static void describe(engine::KindBuilder<SettingsPanel>& k);

  void start() override;
  void Open();
  void Close();
  void Raise(const std::string& setting);
  void Lower(const std::string& setting);
  void Cycle(const std::string& setting);
  // Every row's value text from the store.
  void refresh();

 private:
  void change(const std::string& setting, int direction, bool wrap);
};
