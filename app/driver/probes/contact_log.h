// A probe for the engine services sample: writes trigger contacts into a text field, one
// "entered:<other>@<step>" or "left:<other>@<step>" per event, so a scenario can dump the order.
#pragma once

#include <string>

#include "engine/core/component.h"

class ContactLog : public engine::Component {
  ENGINE_KIND(ContactLog)
 public:
  std::string events;
  template <class A>
  void fields(A& a) {
    a("events", events);
  }
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  void record(const char* what, engine::Collider& other);
};
