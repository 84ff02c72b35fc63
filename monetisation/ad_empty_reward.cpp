// The reward dialog, the host's reply, the loop dialog and the loading panel.
#include <array>

#include "engine/api/services.h"
#include "monetisation/ad_empty.h"

namespace {
// The one-argument request's pending action looks for these in the dialog text; what each
// would grant is not decided, so finding one changes nothing.
constexpr std::array<const char*, 8> kRewardPhrases = {
    "观看广告增加金币", "观看广告增加生命值", "观看广告增加钻石", "观看广告解锁皮肤",
    "观看广告免费复活", "观看广告解锁格子",   "观看广告解锁角色", "观看广告解锁地图"};

AdEmpty& bridgeOr(AdEmpty& self) {
  AdEmpty* live = AdEmpty::Instance(self.world());
  return live ? *live : self;
}
}  // namespace

void AdEmpty::ShowRewardPanel(const std::string& dialog, std::function<void()> action) {
  AdEmpty& bridge = bridgeOr(*this);
  if (dialog.empty() || !AdTag) {
    world().setTimeScale(0);
    bridge.onReward = std::move(action);
    bridge.ADShowReward(kRewardAward);
    return;
  }
  engine::Text* label = DialogText();
  if (!label) return;
  label->text = dialog;
  setActive(RewardDialog(), true);
  bridge.onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(std::string dialog) {
  engine::Text* label = DialogText();
  if (!label) return;
  AdEmpty& bridge = bridgeOr(*this);
  bridge.onReward = [dialog] {
    for (const char* phrase : kRewardPhrases)
      if (dialog.find(phrase) != std::string::npos) {
      }
  };
  label->text = dialog;
  setActive(RewardDialog(), true);
  bridge.ADShowReward(kRewardAward);
}

void AdEmpty::ReceiveRewardFromAndroid(std::string rewardIndex) {
  AdEmpty& bridge = bridgeOr(*this);
  if (rewardIndex.find("fail") == std::string::npos && rewardIndex == kRewardAward &&
      bridge.onReward) {
    // Cleared before it runs, so an action that asks for another reward keeps that one.
    std::function<void()> action = std::exchange(bridge.onReward, nullptr);
    // Whatever a reward stores reaches the file in one write.
    const engine::Store::Batch batch(bridge.world().store());
    action();
  }
  world().setTimeScale(1);
}

void AdEmpty::Btn_Yes() {
  world().setTimeScale(0);
  setActive(RewardDialog(), false);
  bridgeOr(*this).ADShowReward(kRewardAward);
}

void AdEmpty::Btn_No() { setActive(RewardDialog(), false); }

void AdEmpty::ShowLoopDialog() {
  if (world().sceneIndex(world().sceneName()) == 0) return;
  ADShowNative(true);
  setActive(LoopDialog(), true);
}

void AdEmpty::Btn_NoLoop() {
  setActive(LoopDialog(), false);
  ADShowChaPing();
}

void AdEmpty::Btn_YesLoop() {
  world().setTimeScale(0);
  setActive(LoopDialog(), false);
  AdEmpty& bridge = bridgeOr(*this);
  bridge.onReward = [] {};
  bridge.ADShowReward(kRewardAward);
}

void AdEmpty::Loading(engine::ObjectRef LoadingPanle) {
  startRoutine("Loading", LoadingRoutine(LoadingPanle));
}

engine::Routine AdEmpty::LoadingRoutine(engine::ObjectRef panel) {
  setActive(panel, true);
  co_await engine::WaitForSecondsRealtime{kLoadingSeconds};
  setActive(panel, false);
}
