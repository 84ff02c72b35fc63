#include "monetisation/ad_button.h"

#include <random>

#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "monetisation/ad_empty.h"

ENGINE_REGISTER(ADButton, engine::Component)

namespace {
// A fresh identifier that leaves the game's seeded generator alone (a seeded match replays the
// same whether or not such buttons exist).
std::string newGuid() {
  std::random_device device;
  engine::Random fresh((static_cast<uint64_t>(device()) << 32) ^ device());
  return fresh.guid();
}
}  // namespace

void ADButton::awake() {
  if (auto* button = gameObject().getComponent<engine::Button>())
    button->addListener(object(), [this] { UnlockRewardAD(); });
  switch (adKeyType) {
    case AdKeyType::ParentName:
      if (engine::GameObject* parent = gameObject().parentObject()) key = parent->name();
      break;
    case AdKeyType::Guid:
      key = newGuid();
      break;
    default:
      break;
  }
}

void ADButton::update() {
  if (world().store().getInt(key) == 1) gameObject().setActive(false);
}

void ADButton::UnlockRewardAD() {
  AdEmpty* bridge = AdEmpty::Instance(world());
  if (!bridge) return;
  std::string unlockKey = key;
  bridge->ShowRewardPanel(kDialog, [unlockKey, &world = world()] {
    // Runs on the bridge, which outlives the button: the mark is stored even when the button's
    // scene has gone by the time the video ends.
    if (AdEmpty* live = AdEmpty::Instance(world)) {
      engine::World& w = live->world();
      w.log().write("解锁");
      w.store().setInt(unlockKey, 1);
    }
  });
}
