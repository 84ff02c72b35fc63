/*
 * Connects the panel's buttons to the stored settings. Raise, Lower and Cycle all go through
 * change, which finds the rule, steps the stored value, writes it and refreshes the rows. The
 * store holds the values, so the panel keeps no copy that could fall out of step.
 */
#include "ui/settings_panel.h"

#include "engine/api/services.h"
#include "ui/player_settings.h"

ENGINE_REGISTER(SettingsPanel, engine::Component)

void SettingsPanel::describe(engine::KindBuilder<SettingsPanel>& k) {
  k.op("Open", &SettingsPanel::Open);
  k.op("Close", &SettingsPanel::Close);
  k.op("Raise", &SettingsPanel::Raise);
  k.op("Lower", &SettingsPanel::Lower);
  k.op("Cycle", &SettingsPanel::Cycle);
}

void SettingsPanel::start() {
  engine::Log& log = world().log();
  // Only this read passes a reporter; the later ones are silent, so a bad value is not reported
  // again at each refresh.
  const player_settings::Values v = player_settings::values(
      world().store(), [&log](const std::string& line) { log.error(line); });
  world().audio().setVolume(v.volume);
  refresh();
}

void SettingsPanel::Open() {
  refresh();
  if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void SettingsPanel::Close() {
  if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void SettingsPanel::Raise(const std::string& setting) { change(setting, 1, false); }
void SettingsPanel::Lower(const std::string& setting) { change(setting, -1, false); }
void SettingsPanel::Cycle(const std::string& setting) { change(setting, 1, true); }

void SettingsPanel::change(const std::string& setting, int direction, bool wrap) {
  const player_settings::Rule* rule = player_settings::find(setting);
  if (!rule) return;
  engine::Store& store = world().store();
  // A damaged value reads as the default, so the step starts from there. The sum is made in 64
  // bits so that it cannot overflow before the range check.
  const int64_t now = player_settings::read(store, *rule);
  int64_t next = now + static_cast<int64_t>(direction) * rule->step;
  // For a range of 0 to 100 in steps of 10, 100 steps to 110: Cycle turns that into 0, while Raise
  // leaves the setting unchanged.
  if (wrap && next > rule->max) next = rule->min;
  if (next < rule->min || next > rule->max) return;
  player_settings::write(store, *rule, static_cast<int32_t>(next));
  // Read back through values, which gives the volume as the 0 to 1 level that setVolume also gets
  // at start.
  if (rule->name == "volume") world().audio().setVolume(player_settings::values(store).volume);
  refresh();
}

void SettingsPanel::refresh() {
  const engine::Store& store = world().store();
  for (const Row& row : rows) {
    engine::Text* text = row.value.get();
    const player_settings::Rule* rule = player_settings::find(row.setting);
    if (text && rule) text->text = rule->text(player_settings::read(store, *rule));
  }
}
