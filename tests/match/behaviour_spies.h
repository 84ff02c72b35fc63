// Stand-ins for the interstitial pacer and the analytics wrapper, found by the match manager
// by their kind names. Their kinds are not registered, so they never take the place of the
// real behaviours in data files; tests add them to objects directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

template <class Self>
class NamedKindSpy : public engine::Component {
 public:
  const engine::ComponentKind& kind() const override { return Self::spyKind(); }

 protected:
  static engine::ComponentKind* makeKind(const char* name) {
    return new engine::ComponentKind(name, &engine::Component::staticKind(),
                                     [] { return std::unique_ptr<engine::Component>(new Self()); });
  }
};

class PacerSpy : public NamedKindSpy<PacerSpy> {
 public:
  int shows = 0;
  static const engine::ComponentKind& spyKind() {
    static engine::ComponentKind* k = [] {
      auto* kind = makeKind("KivAdsShow");
      kind->addOperation(
          {"ShowNow", engine::Operation::ArgType::None,
           [](engine::Component& c, const engine::Arg&) { ++static_cast<PacerSpy&>(c).shows; },
           [](engine::Archive&) { return engine::Arg{}; }});
      return kind;
    }();
    return *k;
  }
};

class AnalyticsSpy : public NamedKindSpy<AnalyticsSpy> {
 public:
  std::vector<std::string> events;
  static const engine::ComponentKind& spyKind() {
    static engine::ComponentKind* k = [] {
      auto* kind = makeKind("KivAnalytics");
      kind->addOperation({"pSetEventStr", engine::Operation::ArgType::Text,
                          [](engine::Component& c, const engine::Arg& arg) {
                            if (auto* s = std::any_cast<std::string>(&arg))
                              static_cast<AnalyticsSpy&>(c).events.push_back(*s);
                          },
                          [](engine::Archive&) { return engine::Arg{std::string()}; }});
      return kind;
    }();
    return *k;
  }
};
