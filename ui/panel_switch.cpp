/*
 * Registers the two operations under the names that bindings use.
 */
#include "ui/panel_switch.h"

ENGINE_REGISTER(PanelSwitch, engine::Component)

void PanelSwitch::describe(engine::KindBuilder<PanelSwitch>& k) {
  k.op("Show", &PanelSwitch::Show);
  k.op("Hide", &PanelSwitch::Hide);
}
