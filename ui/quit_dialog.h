// The menu's question before quitting: the back button (Escape on the desktop) shows its panel
// and, while it shows, takes it away again; "退出" ends the application, "取消" closes it.
#pragma once

#include "engine/api/world.h"

class QuitDialog : public engine::Component {
  ENGINE_KIND(QuitDialog)
 public:
  engine::ObjectRef panel;
  template <class A>
  void fields(A& a) {
    a("panel", panel);
  }
  static void describe(engine::KindBuilder<QuitDialog>& k);

  void Ask();
  void Cancel();
  // Ask, or Cancel when it already asks.
  void Back();
  void Quit();
};
