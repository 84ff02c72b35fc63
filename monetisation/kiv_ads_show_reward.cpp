/*
 * Combines two independent paths: a real-time countdown that releases the button and destroys this
 * object, and an SDK listener that pauses the game and pays on "hide". ShowReward restarts the
 * countdown from `loadtime`.
 */
#include "monetisation/kiv_ads_show_reward.h"

#include "engine/api/sdks.h"
#include "monetisation/ad_pause.h"
#include "monetisation/kiv_ads_btn_reward.h"

ENGINE_REGISTER(KivAdsShowReward, engine::Component)

void KivAdsShowReward::describe(engine::KindBuilder<KivAdsShowReward>& k) {
  k.op("ShowReward", &KivAdsShowReward::ShowReward);
}

void KivAdsShowReward::awake() {
  loadtime = 3.5f;
  updatetime = 10000;
  t = 3.5f;
}

void KivAdsShowReward::start() {
  // Stays registered with the SDK after this object is gone; the SDK then ignores it.
  world().system<engine::AdMediation>().setRewardedListener(
      *this, [this](const std::string& state, const std::string&) { onDisplay(state); });
}

void KivAdsShowReward::update() {
  t -= world().time().unscaledDeltaTime;
  // `ended_` keeps the ending to one run, even if update is called again after the destroy
  // request.
  if (t >= 0 || ended_) return;
  ended_ = true;
  // A button that is already gone skips only this step; the object is still destroyed.
  if (engine::GameObject* b = btn.get())
    if (auto* button = b->getComponent<KivAdsBtnReward>()) button->EndLoading();
  world().destroy(object());
}

void KivAdsShowReward::onDisplay(const std::string& state) {
  if (state == "show") {
    ad_pause::PauseOn(world(), isPause);
  } else if (state == "hide") {
    // Time scale and volume are restored before the reward is paid.
    ad_pause::PauseOff(world(), isPause);
    GetReward();
  }
}

void KivAdsShowReward::GetReward() {
  if (rewardType == 0) KivAdsBtnReward::Pay(world());
}
