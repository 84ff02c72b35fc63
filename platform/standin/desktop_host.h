// The host activity on the desktop: records every call like the recording host, and shows a
// stand-in screen for each advertisement so a person sees what was asked for. A rewarded video
// plays for kVideoSeconds of real time and then offers "Close" (the host replies "Reward") and,
// from the start, "Skip" (the host replies a failure text). Other advertisements close by
// themselves after kAdSeconds or with their button. The store build comes from the deployment
// setting host.platformName.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "platform/standin/recording_host.h"

namespace standin {

class DesktopHost : public RecordingHost {
 public:
  static constexpr float kVideoSeconds = 3;
  static constexpr float kAdSeconds = 2;
  static constexpr const char* kSkipped = "fail: skipped";
  static constexpr const char* kScreenName = "HostAdScreen";

  explicit DesktopHost(engine::World& world);
  bool call(const std::string& method, const std::string* arg) override;

 private:
  engine::World& world_;
};

// What each host method shows on the stand-in screen; empty for methods that show nothing.
std::string standInTitle(const std::string& method);

}  // namespace standin
