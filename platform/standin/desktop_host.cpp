/*
 * Answers the game's host calls on the desktop. `call` first passes each one to `RecordingHost`,
 * then looks its title up with `standInTitle` and opens an `AdScreen` if there is one. Only the
 * rewarded video sends a reply, later, when its screen closes.
 */
#include "platform/standin/desktop_host.h"

#include <map>

#include "engine/services/deployment.h"
#include "platform/standin/ad_screen.h"

namespace standin {

std::string standInTitle(const std::string& method) {
  static const std::map<std::string, std::string> titles = {
      {"ADShowKaiPing", "Splash advertisement (stand-in)"},
      {"ADShowBanner", "Banner advertisement (stand-in)"},
      {"ADShowReward", "Rewarded video (stand-in)"},
      {"ADShowNative", "Native advertisement (stand-in)"},
      {"ADShowNative_IntervalTime", "Native advertisement (stand-in)"},
      {"ADShowNative_IntervalNumber", "Native advertisement (stand-in)"},
      {"ADShowChaPing", "Interstitial advertisement (stand-in)"},
      {"ADShowQuit", "Advertisement on quitting (stand-in)"},
      {"MoreExciting", "More games (stand-in)"},
      {"YinSiZhengCe", "Privacy policy (stand-in)"},
  };
  // `find` leaves the shared table unchanged, and an unknown method gives the empty title that
  // `call` takes as nothing to show.
  auto it = titles.find(method);
  return it == titles.end() ? std::string() : it->second;
}

DesktopHost::DesktopHost(engine::World& world) : world_(world) {
  setField("platformName", world.system<engine::Deployment>().text("host.platformName"));
}

bool DesktopHost::call(const std::string& method, const std::string* arg) {
  if (!RecordingHost::call(method, arg)) return false;
  std::string title = standInTitle(method);
  if (title.empty()) return true;
  const bool rewarded = method == "ADShowReward";
  AdScreen* screen = AdScreen::open(world_, title, rewarded ? kVideoSeconds : kAdSeconds, rewarded);
  if (rewarded) {
    // Copied because the callback runs long after `arg` was passed in; a null `arg` becomes an
    // empty award.
    std::string award = arg ? *arg : std::string();
    // Set after `open` returns, before an `update` or a press can close the screen. It holds
    // `this`, so the host must outlive the screen.
    screen->onClose = [this, award](bool watched) {
      // Like the phone's host, the reply comes back through the queue.
      reply("ReceiveRewardFromAndroid", watched ? award : kSkipped);
    };
  }
  return true;
}

}  // namespace standin
