// The four service SDKs the game starts: ad mediation, analytics, audio advertisements and
// audience data. Each is an engine service (created on first use through World::system<S>())
// in front of an optional backend, the binding to the real SDK on a phone or a recording
// stand-in. Without a backend every call does nothing. A backend that throws is ignored.
//
// Ad mediation (AdMediation):
// - start(publisherId, flags): starts the SDK. kManualFetch (1) turns automatic fetching off.
// - Two display-listener slots, interstitial and rewarded video. A listener takes the ad state
//   ("show", "hide", "click", "failed", "available", "fetch_failed", "audio_starting",
//   "audio_finished") and the ad tag; a later registration replaces the earlier one. A listener
//   is owned by a component: once its object is removed, reports to that slot do nothing.
// - showOptions(tag): builds the SDK's show options (tag "default" when empty) and requests
//   nothing with them.
// - reportInterstitial / reportRewarded: the SDK reports a display state (main thread).
//
// Analytics (AnalyticsSdk): sharedInstance() gives the SDK's persistent object, created (kept
// across scene loads) when there is none yet.
//
// Audio advertisements (AudioAdsSdk): createAd(owner, AppId) gives the SDK's advertisement
// object for a component; it takes a preview number, a state callback, prepare, show and
// rotate (lay the banner out again for the screen's orientation). report(state) delivers a
// state to every live advertisement object (main thread). States: 0 initial, 1 fetching
// information, 2..5 the quartile marks, 6 ready for playback, 7 missing advertisement, up to
// 17 for further playback and error states.
//
// Audience data: the SDK lives as a component on a scene object (AudienceDataSdk) whose
// Initialize(appKey) starts the SDK (AudienceSdk::initialize).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/component.h"
#include "../core/world.h"

namespace engine {

// ---- ad mediation ----

using AdDisplayListener = std::function<void(const std::string& state, const std::string& tag)>;

class AdMediationBackend {
 public:
  virtual ~AdMediationBackend() = default;
  virtual void start(const std::string& publisherId, int32_t flags) = 0;
  virtual void listenerSet(const std::string& /*slot*/) {}
  virtual void showOptions(const std::string& /*tag*/) {}
};

class AdMediation : public Service {
 public:
  static constexpr int32_t kManualFetch = 1;
  static constexpr const char* kName = "Admediation";
  explicit AdMediation(World&) {}
  void setBackend(std::unique_ptr<AdMediationBackend> b) { backend_ = std::move(b); }
  AdMediationBackend* backend() const { return backend_.get(); }

  void start(const std::string& publisherId, int32_t flags);
  void setInterstitialListener(Component& owner, AdDisplayListener listener);
  void setRewardedListener(Component& owner, AdDisplayListener listener);
  void showOptions(const std::string& tag);
  void reportInterstitial(const std::string& state, const std::string& tag = "default");
  void reportRewarded(const std::string& state, const std::string& tag = "default");

 private:
  struct Slot {
    ObjectRef owner;
    AdDisplayListener listener;
  };
  static void report(const Slot& slot, const std::string& state, const std::string& tag);
  std::unique_ptr<AdMediationBackend> backend_;
  Slot interstitial_, rewarded_;
};

// ---- analytics ----

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void sharedInstance() = 0;
};

class AnalyticsSdk : public Service {
 public:
  static constexpr const char* kName = "Analytics";
  explicit AnalyticsSdk(World& world) : world_(world) {}
  void setBackend(std::unique_ptr<AnalyticsBackend> b) { backend_ = std::move(b); }
  AnalyticsBackend* backend() const { return backend_.get(); }
  ObjectRef sharedInstance();

 private:
  World& world_;
  ObjectRef object_;
  std::unique_ptr<AnalyticsBackend> backend_;
};

// ---- audio advertisements ----

struct AudioAdsAppId {
  int32_t appId = 0;
  std::optional<std::string> zoneId;
};

class AudioAdsBackend {
 public:
  virtual ~AudioAdsBackend() = default;
  // `ad` numbers the advertisement objects from 1 in creation order.
  virtual void createAd(int ad, const std::string& owner, const AudioAdsAppId& id) = 0;
  virtual void setPreview(int ad, int32_t preview) = 0;
  virtual void prepare(int ad) = 0;
  virtual void show(int ad) = 0;
  virtual void rotate(int ad) = 0;
};

class AudioAd {
 public:
  using StateCallback = std::function<void(int32_t state)>;
  static constexpr int32_t kReadyForPlayback = 6;
  void setPreview(int32_t preview);
  void onStateChange(StateCallback callback) { callbacks_.push_back(std::move(callback)); }
  void prepare();
  void show();
  void rotate();
  int number() const { return number_; }

 private:
  friend class AudioAdsSdk;
  AudioAd(AudioAdsBackend* const* backend, int number, ObjectRef owner)
      : backend_(backend), number_(number), owner_(owner) {}
  AudioAdsBackend* const* backend_;  // the SDK's backend slot, read at each call
  int number_;
  ObjectRef owner_;
  std::vector<StateCallback> callbacks_;
};

class AudioAdsSdk : public Service {
 public:
  static constexpr const char* kName = "Audioads";
  explicit AudioAdsSdk(World&) {}
  void setBackend(std::unique_ptr<AudioAdsBackend> b) {
    backend_ = std::move(b);
    raw_ = backend_.get();
  }
  AudioAdsBackend* backend() const { return raw_; }
  static AudioAdsAppId createAppId(int32_t appId) { return {appId, std::nullopt}; }
  std::shared_ptr<AudioAd> createAd(Component& owner, const AudioAdsAppId& id);
  // Delivers a state to every advertisement object that is still held and whose owner exists.
  void report(int32_t state);

 private:
  std::unique_ptr<AudioAdsBackend> backend_;
  AudioAdsBackend* raw_ = nullptr;
  int created_ = 0;
  std::vector<std::weak_ptr<AudioAd>> ads_;
};

// ---- audience data ----

class AudienceBackend {
 public:
  virtual ~AudienceBackend() = default;
  virtual void initialize(const std::string& appKey) = 0;
};

class AudienceSdk : public Service {
 public:
  explicit AudienceSdk(World&) {}
  void setBackend(std::unique_ptr<AudienceBackend> b) { backend_ = std::move(b); }
  AudienceBackend* backend() const { return backend_.get(); }
  void initialize(const std::string& appKey);

 private:
  std::unique_ptr<AudienceBackend> backend_;
};

// The audience-data SDK's component, placed on a scene object by the level designer.
class AudienceDataSdk : public Component {
  ENGINE_KIND(AudienceDataSdk)
 public:
  template <class A>
  void fields(A&) {}
  void Initialize(std::string appKey);
  static void describe(KindBuilder<AudienceDataSdk>& k);
};

}  // namespace engine
