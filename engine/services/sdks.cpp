/*
 * Forwards the game's calls to replaceable SDK backends and brings reports back to listeners owned
 * by scene objects. Each backend call is skipped when no backend is set, and runs inside
 * guarded(), which swallows whatever it throws. Listeners run outside guarded(), so an exception
 * from one reaches whoever called the report.
 */
#include "engine/services/sdks.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// A binding to an outside SDK must not take the game down with it.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (...) {
  }
}
}  // namespace

// ---- ad mediation ----

void AdMediation::start(const std::string& publisherId, int32_t flags) {
  if (backend_) guarded([&] { backend_->start(publisherId, flags); });
}

void AdMediation::setInterstitialListener(Component& owner, AdDisplayListener listener) {
  // The slot is filled before the backend hears of it, so a report made from inside listenerSet()
  // already reaches the new listener.
  interstitial_ = {owner.object(), std::move(listener)};
  if (backend_) guarded([&] { backend_->listenerSet("interstitial"); });
}

void AdMediation::setRewardedListener(Component& owner, AdDisplayListener listener) {
  rewarded_ = {owner.object(), std::move(listener)};
  if (backend_) guarded([&] { backend_->listenerSet("rewarded"); });
}

void AdMediation::showOptions(const std::string& tag) {
  if (backend_) guarded([&] { backend_->showOptions(tag.empty() ? "default" : tag); });
}

void AdMediation::report(const Slot& slot, const std::string& state, const std::string& tag) {
  // Copied: the listener may register another one while it runs.
  AdDisplayListener listener = slot.listener;
  if (slot.owner && listener) listener(state, tag);
}

void AdMediation::reportInterstitial(const std::string& state, const std::string& tag) {
  report(interstitial_, state, tag);
}

void AdMediation::reportRewarded(const std::string& state, const std::string& tag) {
  report(rewarded_, state, tag);
}

// ---- analytics ----

ObjectRef AnalyticsSdk::sharedInstance() {
  if (backend_) guarded([&] { backend_->sharedInstance(); });
  if (!object_) {
    object_ = world_.create(kName);
    world_.dontDestroyOnLoad(object_);
  }
  return object_;
}

// ---- audio advertisements ----

void AudioAd::setPreview(int32_t preview) {
  if (*backend_) guarded([&] { (*backend_)->setPreview(number_, preview); });
}
void AudioAd::prepare() {
  if (*backend_) guarded([&] { (*backend_)->prepare(number_); });
}
void AudioAd::show() {
  if (*backend_) guarded([&] { (*backend_)->show(number_); });
}
void AudioAd::rotate() {
  if (*backend_) guarded([&] { (*backend_)->rotate(number_); });
}

std::shared_ptr<AudioAd> AudioAdsSdk::createAd(Component& owner, const AudioAdsAppId& id) {
  // The constructor is private and open to this class as a friend, so std::make_shared could not
  // call it.
  std::shared_ptr<AudioAd> ad(new AudioAd(&raw_, ++created_, owner.object()));
  if (raw_) guarded([&] { raw_->createAd(ad->number(), owner.gameObject().path(), id); });
  // ads_ holds weak references, so entries whose ads are gone are cleared here to keep the list
  // from growing with each ad ever created.
  std::erase_if(ads_, [](const std::weak_ptr<AudioAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

void AudioAdsSdk::report(int32_t state) {
  // Strong references are gathered first: a callback may create another ad, which changes ads_, or
  // drop the last outside reference to one still waiting its turn.
  std::vector<std::shared_ptr<AudioAd>> live;
  for (const auto& w : ads_)
    if (auto ad = w.lock(); ad && ad->owner_) live.push_back(ad);
  for (const auto& ad : live) {
    // Copied because a callback may add another to the same ad; the newcomer first hears the next
    // state. The owner is tested again before each callback, since an earlier one may have removed
    // it.
    auto callbacks = ad->callbacks_;
    for (const auto& cb : callbacks)
      if (ad->owner_) cb(state);
  }
}

// ---- audience data ----

void AudienceSdk::initialize(const std::string& appKey) {
  if (backend_) guarded([&] { backend_->initialize(appKey); });
}

ENGINE_REGISTER(AudienceDataSdk, Component)

void AudienceDataSdk::describe(KindBuilder<AudienceDataSdk>& k) {
  k.op("Initialize", &AudienceDataSdk::Initialize);
}

void AudienceDataSdk::Initialize(std::string appKey) {
  world().system<AudienceSdk>().initialize(appKey);
}

}  // namespace engine
