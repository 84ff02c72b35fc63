// Recording stand-ins for the interstitial pacer (KivAdsShow.ShowNow) and the analytics wrapper
// (KivAnalytics.pSetEventStr), which the shop and the menu find by kind name. Their kinds are
// not registered, so they never take the place of the real behaviours in data files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

template <class Self>
class ShopStandIn : public engine::Component {
 public:
  const engine::ComponentKind& kind() const override { return Self::standInKind(); }

 protected:
  static engine::ComponentKind* makeKind(const char* name) {
    return new engine::ComponentKind(name, &engine::Component::staticKind(),
                                     [] { return std::unique_ptr<engine::Component>(new Self()); });
  }
};

class ShopPacer : public ShopStandIn<ShopPacer> {
 public:
  int shows = 0;
  static const engine::ComponentKind& standInKind() {
    static engine::ComponentKind* k = [] {
      auto* kind = makeKind("KivAdsShow");
      kind->addOperation(
          {"ShowNow", engine::Operation::ArgType::None,
           [](engine::Component& c, const engine::Arg&) { ++static_cast<ShopPacer&>(c).shows; },
           [](engine::Archive&) { return engine::Arg{}; }});
      return kind;
    }();
    return *k;
  }
};

class ShopAnalytics : public ShopStandIn<ShopAnalytics> {
 public:
  std::vector<std::string> events;
  static const engine::ComponentKind& standInKind() {
    static engine::ComponentKind* k = [] {
      auto* kind = makeKind("KivAnalytics");
      kind->addOperation({"pSetEventStr", engine::Operation::ArgType::Text,
                          [](engine::Component& c, const engine::Arg& arg) {
                            if (auto* s = std::any_cast<std::string>(&arg))
                              static_cast<ShopAnalytics&>(c).events.push_back(*s);
                          },
                          [](engine::Archive&) { return engine::Arg{std::string()}; }});
      return kind;
    }();
    return *k;
  }
};
