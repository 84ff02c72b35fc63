/*
 * Registers the match manager's kind with the operations and routines it offers by name, keeps its
 * money, and answers the simpler MatchPort calls. addMoney clamps its sum and hands it to
 * setMoney, which keeps the field, the label and the store in step. Shots and hits go straight on
 * to the match statistics, while sounds, templates and widgets are lent from the manager's own
 * fields.
 */
#include "match/gm.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include "combat/base_player.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

ENGINE_REGISTER(GM, MatchPort)

GM::GM() : bts(kDefaultRosterLength) {}

void GM::describe(engine::KindBuilder<GM>& k) {
  k.op("LoadPP", &GM::LoadPP);
  k.op("BuyASmile", &GM::BuyASmile);
  k.op("ChooseASmile", &GM::ChooseASmile);
  k.op("BuyAnAmmo", &GM::BuyAnAmmo);
  k.op("OpenShopPanel", &GM::OpenShopPanel);
  k.op("BackGroundChoice", &GM::BackGroundChoice);
  k.op("BuyAdsCounter", &GM::BuyAdsCounter);
  k.routine("DelayAds", &GM::DelayAds);
  k.op("Lose", &GM::Lose);
  k.op("LoseAdsCounter", &GM::LoseAdsCounter);
  k.op("ShowLiderBoard", &GM::ShowLiderBoard);
  k.op("Respawner", &GM::Respawner);
  k.op("ChangeWeapon", &GM::ChangeWeapon);
  k.op("OnApplicationPause", &GM::OnApplicationPause);
  k.op("Menu", &GM::Menu);
  k.op("PauseGame", &GM::PauseGame);
  k.op("ResumeGame", &GM::ResumeGame);
  // start() passes these three names to startRoutine as well, so keep both spellings the same.
  k.routine("BotSpawner", &GM::BotSpawner);
  k.routine("LiderBoard", &GM::LiderBoard);
  k.routine("DropsSpawner", &GM::DropsSpawner);
}

void GM::setMoney(int32_t value) {
  _money = value;
  // The label is optional: without it the money is still kept and stored.
  if (moneyTxt) moneyTxt->text = std::to_string(value);
  world().store().setInt("money", _money);
}

void GM::addMoney(int64_t delta) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Summed in 64 bits before narrowing: 2147483600 plus 100 gives 2147483700, which is stored as
  // 2147483647 instead of wrapping.
  setMoney(static_cast<int32_t>(std::clamp(static_cast<int64_t>(_money) + delta, lo, hi)));
}

engine::Camera* GM::mainCamera() {
  if (!camera_) camera_ = engine::Ref<engine::Camera>(engine::Camera::main(world()));
  return camera_.get();
}

// What the match lends and counts for those below it (MatchPort).
void GM::shotFired(DropsType kind) { stats.countShot(kind); }

void GM::hitLanded(DropsType kind, int64_t damage) { stats.countHit(kind, damage); }

void GM::killingHitLanded(DropsType kind, double time, double timeToKill) {
  stats.countKillingHit(kind, time, timeToKill);
}

void GM::survivedASecond() {
  // Stops at the maximum, because one more would overflow a signed integer.
  if (currTime < std::numeric_limits<int32_t>::max()) ++currTime;
}

engine::AudioClip GM::sound(MatchSound which) const {
  switch (which) {
    case MatchSound::shot:
      return pistol;
    case MatchSound::throwing:
      return throwGrenade;
    case MatchSound::grenadeBoom:
      return grenadeBoom;
    case MatchSound::flashBoom:
      return flashBoom;
    case MatchSound::healthPack:
      return healthSound;
    case MatchSound::pickupTaken:
      return dropsTake;
  }
  return {};
}

engine::TemplateRef GM::blastTemplate(DropsType kind) const {
  // Any kind but flash gets the grenade template, so another blast kind needs its own branch here.
  return kind == DropsType::flash ? flash : grenade;
}

engine::Text* GM::ammoLabel() const { return AmmoTxt.get(); }

engine::Ref<engine::Image> GM::swapIndicator() const { return reloadAmmoImg; }

// Refers to the manager's own list, so the result must not outlive this GM.
const std::vector<engine::Sprite>& GM::faceStickers() const { return faces; }

int32_t GM::boughtStartAmmo() const { return startAmmo; }

engine::GameObject* GM::humanPlayer() const { return playerTransform.get(); }
