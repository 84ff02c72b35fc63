/*
 * Shows and hides one panel through four named operations. The panel's own active flag is the only
 * state, so Back stays right however the panel was opened or closed.
 */
#include "ui/quit_dialog.h"

#include "engine/api/services.h"

ENGINE_REGISTER(QuitDialog, engine::Component)

void QuitDialog::describe(engine::KindBuilder<QuitDialog>& k) {
  k.op("Ask", &QuitDialog::Ask);
  k.op("Cancel", &QuitDialog::Cancel);
  k.op("Back", &QuitDialog::Back);
  k.op("Quit", &QuitDialog::Quit);
}

void QuitDialog::Ask() {
  if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void QuitDialog::Cancel() {
  if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void QuitDialog::Back() {
  engine::GameObject* p = panel.get();
  // A missing panel falls to Ask, which then does nothing.
  if (p && p->activeSelf())
    Cancel();
  else
    Ask();
}

void QuitDialog::Quit() { world().system<engine::Application>().requestQuit(); }
