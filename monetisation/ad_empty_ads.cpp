// The bridge's advertisement operations with a rule of their own; the others forward to
// AdvertisingSystem as they stand (see ad_empty.h).
#include "engine/api/services.h"
#include "monetisation/ad_empty.h"

void AdEmpty::ADShowReward(std::string award) {
  if (AdTag) {
    AdvertisingSystem::ADShowReward(world(), award);
    return;
  }
  // Local mode: the reward is granted at once.
  world().log().write("ADShowReward:" + award);
  ReceiveRewardFromAndroid(award);
}

void AdEmpty::ADShowNative(bool apply) {
  if (CurrentPlatform(world()) == platformName::MI || apply) {
    AdvertisingSystem::ADShowNative(world());
    return;
  }
  world().log().write("非小米平台，原生已禁用");
}

void AdEmpty::ADShowChaPing() {
  if (CurrentPlatform(world()) == platformName::OPPO) {
    AdvertisingSystem::ADShowNative(world());
    world().log().write("OPPO平台插屏自动转化为原生");
    return;
  }
  AdvertisingSystem::ADShowChaPing(world());
}

void AdEmpty::SignoutOnlyAccount() {
  AdvertisingSystem::Call(world(), nullptr, "SignOutOnlyAccount");
}
void AdEmpty::Btn_DisableShowBanner() {
  AdvertisingSystem::Call(world(), "DisableShowBanner", "DisableShowBanner");
}
void AdEmpty::Btn_EnableShowBanner() {
  AdvertisingSystem::Call(world(), "EnableShowBanner", "EnableShowBanner");
}
void AdEmpty::Btn_CloseNativeAd() {
  AdvertisingSystem::Call(world(), "CloseNativeAd", "DestroyNativeAd");
}
