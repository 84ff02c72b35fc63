#include "ui/panel_note.h"

ENGINE_REGISTER(PanelNote, engine::Component)

void PanelNote::describe(engine::KindBuilder<PanelNote>& k) { k.op("Show", &PanelNote::Show); }

void PanelNote::Show() {
  auto* label = gameObject().getComponent<engine::Text>();
  if (!label || !isActiveAndEnabled()) return;
  label->text = note;
  stopRoutine("ClearLater");
  startRoutine("ClearLater", ClearLater());
}

engine::Routine PanelNote::ClearLater() {
  co_await engine::WaitForSecondsRealtime{seconds};
  clear();
}

void PanelNote::clear() {
  if (auto* label = gameObject().getComponent<engine::Text>()) label->text.clear();
}

// Hiding the panel ends the routine; the note must not come back with the panel.
void PanelNote::onDisable() { clear(); }
