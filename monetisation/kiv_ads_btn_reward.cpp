/*
 * Asks the publisher bridge for a rewarded video on a click and hands it the payment as an action
 * to run later.
 */
#include "monetisation/kiv_ads_btn_reward.h"

#include "monetisation/ad_empty.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(KivAdsBtnReward, engine::Component)

void KivAdsBtnReward::describe(engine::KindBuilder<KivAdsBtnReward>& k) {
  k.op("EndLoading", &KivAdsBtnReward::EndLoading);
  k.op("ShowRewardedVideo", &KivAdsBtnReward::ShowRewardedVideo);
}

void KivAdsBtnReward::EndLoading() {
  loading = false;
  if (text) text->text = TextErn;
}

void KivAdsBtnReward::Pay(engine::World& world) {
  if (MatchPort* match = MatchPort::of(world)) match->addMoney(kReward);
}

void KivAdsBtnReward::ShowRewardedVideo() {
  // The action captures the bridge's world, not this button, so it does not depend on the button
  // still existing.
  if (AdEmpty* bridge = AdEmpty::Instance(world()))
    bridge->ShowRewardPanel(kDialog, [&w = bridge->world()] { Pay(w); });
}
