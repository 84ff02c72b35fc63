// The publisher ad bridge: the one object (kept across scene loads) through which the game
// asks the host activity for advertisements and the other host screens, learns the store
// build, and runs the reward dialog. Reached through AdEmpty::Instance(world), and by the screens
// as their PublisherBridge (ui/publisher_bridge.h), which it registers as when it is created.
//
// Two modes, chosen by AdTag: local (false) grants every reward request at once without
// asking the host; host mode (true, set by the scene or by the host's SetAdTagToTrue) shows
// the reward dialog and asks the host for a rewarded video, whose reply
// ReceiveRewardFromAndroid("Reward") runs the pending reward action once. Every reply sets
// the time scale back to 1.
//
// Its user-interface tree hangs below its own object:
//   CustomCanvas/Panel/LoopDialog    with Button_No, Button_Yes
//   CustomCanvas/Panel/RewardDialog  with Button_No, Button_Yes and the label Text_Dialog
//
// Files: ad_empty.cpp (kind, creation, start, dialogs), ad_empty_ads.cpp (the advertisement
// operations), ad_empty_reward.cpp (reward and loop dialogs, the reply, the loading panel).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "monetisation/advertising_system.h"
#include "ui/publisher_bridge.h"

// The static variant of an advertisement operation calls AdvertisingSystem with no guard; the
// member named ..._StaticOp lets buttons and the driver reach it by name.
#define AD_EMPTY_STATIC(Name)                                                 \
  static void Name##_Static(engine::World& w) { AdvertisingSystem::Name(w); } \
  void Name##_StaticOp() { Name##_Static(world()); }

class AdEmpty : public PublisherBridge {
  ENGINE_KIND(AdEmpty)
 public:
  static constexpr const char* kRewardAward = "Reward";
  static constexpr const char* kCanvasPath = "CustomCanvas";
  static constexpr const char* kLoopDialogPath = "CustomCanvas/Panel/LoopDialog";
  static constexpr const char* kRewardDialogPath = "CustomCanvas/Panel/RewardDialog";
  static constexpr double kLoadingSeconds = 4;

  // The world's one live bridge, or null. CurrentPlatform(world), the store build of the live
  // bridge, is PublisherBridge's.
  static AdEmpty* Instance(const engine::World& world) {
    return dynamic_cast<AdEmpty*>(PublisherBridge::Instance(world));
  }

  bool AdTag = false;
  std::function<void()> onReward;
  engine::ObjectRef Loading1;
  engine::ObjectRef Loading2;

  template <class A>
  void fields(A& a) {
    a("AdTag", AdTag);
    a("delayShowTime", delayShowTime);
    a("loopShowTime", loopShowTime);
    a("Loading1", Loading1);
    a("Loading2", Loading2);
  }
  static void describe(engine::KindBuilder<AdEmpty>& k);

  void awake() override;
  void start() override;

  // Advertisements.
  void ADShowKaiPing() { AdvertisingSystem::ADShowKaiPing(world()); }
  void ADShowBanner() { AdvertisingSystem::ADShowBanner(world()); }
  void ADShowReward(std::string award);
  void ADShowNative(bool apply);
  void ADShowNative_IntervalTime() { AdvertisingSystem::ADShowNative_IntervalTime(world()); }
  void ADShowNative_IntervalNumber() { AdvertisingSystem::ADShowNative_IntervalNumber(world()); }
  void ADShowChaPing() override;
  void ADShowQuit() { AdvertisingSystem::ADShowQuit(world()); }
  void ADShowMoreExciting() { AdvertisingSystem::ADShowMoreExciting(world()); }
  void ADShowMobileType() { AdvertisingSystem::ADShowMobileType(world()); }
  void YinSiZhengCe() { AdvertisingSystem::YinSiZhengCe(world()); }
  AD_EMPTY_STATIC(ADShowKaiPing)
  AD_EMPTY_STATIC(ADShowBanner)
  AD_EMPTY_STATIC(ADShowNative)
  AD_EMPTY_STATIC(ADShowNative_IntervalTime)
  AD_EMPTY_STATIC(ADShowNative_IntervalNumber)
  AD_EMPTY_STATIC(ADShowChaPing)
  AD_EMPTY_STATIC(ADShowQuit)
  AD_EMPTY_STATIC(ADShowMoreExciting)
  AD_EMPTY_STATIC(ADShowMobileType)
  AD_EMPTY_STATIC(YinSiZhengCe)
  void SignoutOnlyAccount();
  void Btn_DisableShowBanner();
  void Btn_EnableShowBanner();
  void Btn_CloseNativeAd();
  void SetAdTagToTrue() { AdTag = true; }
  // Subscribes to scene loads; the listener does nothing.
  void Init();

  // Rewards.
  void ShowRewardPanel(const std::string& dialog, std::function<void()> action);
  void ShowRewardPanel(std::string dialog);
  void ReceiveRewardFromAndroid(std::string rewardIndex);
  void Btn_Yes();
  void Btn_No();
  void Btn_YesLoop();
  void Btn_NoLoop();
  void ShowLoopDialog();
  // Shows the panel for kLoadingSeconds of real time (the game may be paused meanwhile).
  void Loading(engine::ObjectRef LoadingPanle);

  // The dialogs, found (and their buttons wired) on first use; empty when missing.
  engine::ObjectRef LoopDialog();
  engine::ObjectRef RewardDialog();
  // Looked up again at every use.
  engine::Text* DialogText();
  engine::ObjectRef m_Canvas();

  platformName platform() const override { return platform_; }
  void ADShowNativeOp(int32_t apply) { ADShowNative(apply != 0); }
  void ShowRewardPanelOp(std::string dialog) { ShowRewardPanel(std::move(dialog)); }

 private:
  engine::Routine LoadingRoutine(engine::ObjectRef panel);
  engine::ObjectRef findDialog(engine::ObjectRef& cache, const char* path, void (AdEmpty::*no)(),
                               void (AdEmpty::*yes)());
  static void setActive(engine::ObjectRef o, bool active);
  void detectPlatform();

  float delayShowTime = 300;
  float loopShowTime = 30;
  engine::ObjectRef loopDialog;
  engine::ObjectRef rewardDialog;
  engine::ObjectRef canvas;
  platformName platform_ = platformName::VIVO;
  bool registered_ = false;
};
