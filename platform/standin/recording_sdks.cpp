/*
 * Turns service calls into entries of a name and text arguments, appended to records that the
 * backends hold by reference. StandInRecords::install makes one backend per service and ties it to
 * its own record, so calls keep their order within a service but not between services.
 */
#include "platform/standin/recording_sdks.h"

namespace standin {

void RecordingAdMediation::start(const std::string& publisherId, int32_t flags) {
  record_.push_back({"start", {publisherId, std::to_string(flags)}});
}
void RecordingAdMediation::listenerSet(const std::string& slot) {
  record_.push_back({"setListener", {slot}});
}
void RecordingAdMediation::showOptions(const std::string& tag) {
  record_.push_back({"showOptions", {tag}});
}

void RecordingAnalytics::sharedInstance() { record_.push_back({"sharedInstance", {}}); }

void RecordingAudioAds::createAd(int ad, const std::string& owner,
                                 const engine::AudioAdsAppId& id) {
  // An id without a zone still fills the fourth argument, with the text "(no zone)".
  record_.push_back({"createAd",
                     {std::to_string(ad), owner, std::to_string(id.appId),
                      id.zoneId ? *id.zoneId : "(no zone)"}});
}
void RecordingAudioAds::setPreview(int ad, int32_t preview) {
  record_.push_back({"setPreview", {std::to_string(ad), std::to_string(preview)}});
}
void RecordingAudioAds::prepare(int ad) { record_.push_back({"prepare", {std::to_string(ad)}}); }
void RecordingAudioAds::show(int ad) { record_.push_back({"show", {std::to_string(ad)}}); }
void RecordingAudioAds::rotate(int ad) { record_.push_back({"rotate", {std::to_string(ad)}}); }

void RecordingAudience::initialize(const std::string& appKey) {
  record_.push_back({"initialize", {appKey}});
}

// Reports success for every address, though it only records it.
bool RecordingBrowser::open(const std::string& url) {
  record_.push_back({"open", {url}});
  return true;
}

// The world owns the backends, and they point into this struct's members. Moving or destroying the
// struct while the world can still call them would leave those references wrong.
void StandInRecords::install(engine::World& world) {
  world.system<engine::AdMediation>().setBackend(
      std::make_unique<RecordingAdMediation>(adMediation));
  world.system<engine::AnalyticsSdk>().setBackend(std::make_unique<RecordingAnalytics>(analytics));
  world.system<engine::AudioAdsSdk>().setBackend(std::make_unique<RecordingAudioAds>(audioAds));
  world.system<engine::AudienceSdk>().setBackend(std::make_unique<RecordingAudience>(audience));
  world.system<engine::Browser>().setBackend(std::make_unique<RecordingBrowser>(browser));
}

}  // namespace standin
