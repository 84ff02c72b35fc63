// What the match manager counts and lends as the match's port (weapons/match_port.h); the
// port's other operations live with their concern (death and kill credit in gm_death.cpp, the
// pickup text in gm_drops.cpp, money and the camera in gm.cpp).
#include <limits>

#include "engine/api/render.h"
#include "engine/api/widgets.h"
#include "match/gm.h"

void GM::shotFired(DropsType kind) { stats.countShot(kind); }

void GM::hitLanded(DropsType kind, int64_t damage) { stats.countHit(kind, damage); }

void GM::killingHitLanded(DropsType kind, double time, double timeToKill) {
  stats.countKillingHit(kind, time, timeToKill);
}

void GM::pickupExpired() {
  if (dropsCount > std::numeric_limits<int32_t>::min()) --dropsCount;
}

void GM::survivedASecond() {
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
  return kind == DropsType::flash ? flash : grenade;
}

engine::Text* GM::ammoLabel() const { return AmmoTxt.get(); }

engine::Ref<engine::Image> GM::swapIndicator() const { return reloadAmmoImg; }

const std::vector<engine::Sprite>& GM::faceStickers() const { return faces; }

int32_t GM::boughtStartAmmo() const { return startAmmo; }

engine::GameObject* GM::humanPlayer() const { return playerTransform.get(); }
