// Recording stand-ins for the service SDKs and the browser: each keeps what it received, in
// order, as a call name with its arguments as texts.
#pragma once

#include <string>
#include <vector>

#include "engine/services/browser.h"
#include "engine/services/sdks.h"

namespace standin {

struct SdkCall {
  std::string call;
  std::vector<std::string> args;
  bool operator==(const SdkCall&) const = default;
};

using SdkRecord = std::vector<SdkCall>;

class RecordingAdMediation : public engine::AdMediationBackend {
 public:
  explicit RecordingAdMediation(SdkRecord& record) : record_(record) {}
  void start(const std::string& publisherId, int32_t flags) override;
  void listenerSet(const std::string& slot) override;
  void showOptions(const std::string& tag) override;

 private:
  SdkRecord& record_;
};

class RecordingAnalytics : public engine::AnalyticsBackend {
 public:
  explicit RecordingAnalytics(SdkRecord& record) : record_(record) {}
  void sharedInstance() override;

 private:
  SdkRecord& record_;
};

class RecordingAudioAds : public engine::AudioAdsBackend {
 public:
  explicit RecordingAudioAds(SdkRecord& record) : record_(record) {}
  void createAd(int ad, const std::string& owner, const engine::AudioAdsAppId& id) override;
  void setPreview(int ad, int32_t preview) override;
  void prepare(int ad) override;
  void show(int ad) override;
  void rotate(int ad) override;

 private:
  SdkRecord& record_;
};

class RecordingAudience : public engine::AudienceBackend {
 public:
  explicit RecordingAudience(SdkRecord& record) : record_(record) {}
  void initialize(const std::string& appKey) override;

 private:
  SdkRecord& record_;
};

class RecordingBrowser : public engine::BrowserBackend {
 public:
  explicit RecordingBrowser(SdkRecord& record) : record_(record) {}
  bool open(const std::string& url) override;

 private:
  SdkRecord& record_;
};

// The records of one world's stand-ins. Install puts the stand-ins into the world's services;
// the records must outlive the world's use of them.
struct StandInRecords {
  SdkRecord adMediation, analytics, audioAds, audience, browser;
  void install(engine::World& world);
};

}  // namespace standin
