// The rewarded-video button: a click asks the publisher bridge for a rewarded video through
// its reward dialog; a successful video adds 500 to the match's money.
#pragma once

#include <cstdint>
#include <string>

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class KivAdsBtnReward : public engine::Component {
  ENGINE_KIND(KivAdsBtnReward)
 public:
  static constexpr const char* kDialog = "观看视频获得奖励";
  static constexpr int32_t kReward = 500;

  engine::TemplateRef rewardedVideo;  // not read
  engine::Ref<engine::Text> text;
  bool loading = false;
  std::string TextErn = "获得 500 金币";
  std::string TextLoading = "加载中...";  // not shown
  int32_t rewardType = 0;                 // not read

  template <class A>
  void fields(A& a) {
    a("rewardedVideo", rewardedVideo);
    a("text", text);
    a("loading", loading);
    a("TextErn", TextErn);
    a("TextLoading", TextLoading);
    a("rewardType", rewardType);
  }
  static void describe(engine::KindBuilder<KivAdsBtnReward>& k);

  void awake() override { EndLoading(); }
  void EndLoading();
  void ShowRewardedVideo();
  // The reward every button hands the bridge: 500 money to the match, if there is one.
  static void Pay(engine::World& world);
};
