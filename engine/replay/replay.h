// A replay: everything a world is fed from outside during a run, so that playing it into a
// fresh world reproduces the run exactly. The world itself is deterministic; what reaches it
// from outside is the seed, the settings store's starting values, the screen size and its safe
// area, the scene, each frame's step, what the platform queued for each frame (input events,
// controller sticks, directly set axes, changes of the screen size or the safe area) and the
// host's replies as they were delivered. The safe area is part of it because controls are laid
// out inside it, so it decides what a press hits.
//
// Nothing in a replay names a file or folder: the content and the store's folder are the
// player's, never the replay's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../core/input.h"
#include "../core/store.h"
#include "../core/time.h"
#include "../services/host.h"

namespace engine {

struct ReplayHeader {
  std::string gameVersion;  // the game that recorded it
  uint64_t seed = 0;
  std::string scene;
  uint64_t deployment = 0;  // the deployment settings' fingerprint (never their values)
  int screenWidth = 1280, screenHeight = 720;
  SafeArea safeArea;                          // as the screen held it
  std::map<std::string, Store::Value> store;  // the store's values before the first scene
};

struct ReplayFrame {
  double dt = 0;  // exactly what the world stepped with
  std::vector<InputEvent> events;
  std::optional<std::pair<Vec2, Vec2>> sticks;      // the two controller sticks, when changed
  std::vector<std::pair<std::string, float>> axes;  // directly set axes that changed
  std::optional<std::pair<int, int>> screen;        // the screen size, when changed
  std::optional<SafeArea> safeArea;                 // the safe area, when changed (after screen)
  std::vector<HostMessage> hostReplies;             // delivered during this frame
};

// A replay that cannot be read or played: the message says why, for the person who gave it.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayEnd {
  uint64_t stateHash = 0;
  bool stoppedOnError = false;  // the run ended on an error (the hash is of the state then)
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  std::optional<ReplayEnd> end;  // missing when the run stopped before finishing the file
};

// Where a playback's frames come from: a file read as a stream, or frames in memory.
class ReplayFrameSource {
 public:
  virtual ~ReplayFrameSource() = default;
  virtual size_t frameCount() const = 0;
  // The next frame into `frame`; call it frameCount() times at most. Throws ReplayError when the
  // frame cannot be read.
  virtual void next(ReplayFrame& frame) = 0;
};

// Limits on what a replay file may hold; a file past any of them is refused.
namespace replay_limits {
inline constexpr size_t kFileBytes = 64u << 20;  // some 13 hours of play
inline constexpr size_t kBlockBytes = 4u << 20;
inline constexpr size_t kText = HostInbox::kMaxText;
inline constexpr size_t kStoreEntries = 100000;
inline constexpr size_t kEventsPerFrame = 4096;
inline constexpr size_t kAxesPerFrame = 256;
inline constexpr size_t kRepliesPerFrame = HostInbox::kMaxQueued;
// A screen side: what the window opens (arena --size), since a playback in the window draws at
// the recorded size.
inline constexpr int kScreenSideMin = 64, kScreenSide = 16384;
inline constexpr double kMaxStep = 3600;  // seconds in one frame
// The bytes of a frame record with nothing in it, the smallest there is.
inline constexpr size_t kFrameBytesMin = 22;
// Seconds a replay's frames may add up to: as many frames as the largest file holds, each of
// the longest step the game plays in full (maximumDeltaTime: a longer frame runs no more fixed
// steps), about 282 hours. A window run draws many frames a second, so only one stopped for an
// hour more than 250 times could come near it; frames that add up to more were not recorded by a
// run, and would play for hours before showing it.
inline constexpr double kSeconds =
    static_cast<double>(kFileBytes / kFrameBytesMin) * static_cast<double>(Time{}.maximumDeltaTime);
}  // namespace replay_limits

// The version of the file layout; a file of another layout is refused.
inline constexpr uint32_t kReplayFormat = 2;

// The game's version as recorded in a replay: a replay from another version is refused, since
// any change to the game may change where a match goes.
const char* gameVersion();

}  // namespace engine
