// The shop (face stickers, starting ammunition, arena backgrounds), the stored progress it
// restores when a match starts, and the interstitial that follows purchases.
//
// Stored keys: "money", "boughtSmiles<i>" (1 once sticker i is bought), "currentSmiles" (the
// chosen sticker), "bg" (the chosen background), "currWeapon" (the starting weapon's kind).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "match/gm.h"

namespace {

template <class T>
bool validIndex(const std::vector<T>& items, int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < items.size();
}

void show(const engine::ObjectRef& ref, bool visible) {
  if (engine::GameObject* o = ref.get()) o->setActive(visible);
}

// Shows the n-th object and hides every other one.
void showOnly(const std::vector<engine::ObjectRef>& objects, int32_t n) {
  for (size_t i = 0; i < objects.size(); ++i)
    show(objects[i], static_cast<int64_t>(i) == static_cast<int64_t>(n));
}

std::string boughtKey(size_t sticker) { return "boughtSmiles" + std::to_string(sticker); }

int32_t clampedSum(int32_t a, int32_t b) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(static_cast<int64_t>(a) + b, lo, hi));
}

}  // namespace

void GM::LoadPP() {
  engine::Store& store = world().store();
  const engine::Store::Batch batch(store);
  setMoney(store.hasKey("money") ? store.getInt("money") : 0);
  for (size_t i = 0; i < smileBuyBtns.size(); ++i)
    if (store.getInt(boughtKey(i)) == 1) show(smileBuyBtns[i], false);
  if (!store.hasKey("currentSmiles")) store.setInt("currentSmiles", 0);
  showOnly(checkMarks, store.getInt("currentSmiles"));
  showOnly(backsCheckMarks, store.getInt("bg"));
}

void GM::BuyASmile(int32_t n) {
  if (!validIndex(smileBuyBtns, n) || Money() < kStickerPrice) return;
  {
    // The charge and the sticker reach the file together or not at all.
    const engine::Store::Batch batch(world().store());
    addMoney(-kStickerPrice);
    world().store().setInt(boughtKey(static_cast<size_t>(n)), 1);
  }
  show(smileBuyBtns[static_cast<size_t>(n)], false);
  startRoutine("DelayAds", DelayAds());
  engine::callBehaviour(world(), "KivAnalytics", "pSetEventStr", std::string("Buy a Smile"));
}

void GM::ChooseASmile(int32_t n) {
  // Whether the sticker was bought is the screen's business (its buy button covers it).
  if (!validIndex(faces, n) && !validIndex(checkMarks, n)) return;
  world().store().setInt("currentSmiles", n);
  showOnly(checkMarks, n);
}

void GM::BuyAnAmmo(int32_t n) {
  if (!validIndex(ammoCostMass, n) || !validIndex(ammoCountMass, n)) return;
  const auto item = static_cast<size_t>(n);
  const int32_t cost = ammoCostMass[item];
  if (Money() < cost) return;
  {
    // The rounds stay in memory until the next death (or the end of the visit); only the money
    // and the weapon they are for are stored, together.
    const engine::Store::Batch batch(world().store());
    addMoney(-static_cast<int64_t>(cost));
    world().store().setInt("currWeapon", n);
  }
  startAmmo = clampedSum(startAmmo, ammoCountMass[item]);
  // The read-out shows the rounds bought in this life, which all go to this one weapon.
  if (validIndex(ammoCountTxt, n) && ammoCountTxt[item])
    ammoCountTxt[item]->text = std::to_string(startAmmo);
  for (size_t i = 0; i < lockersMass.size(); ++i)
    if (i != item) show(lockersMass[i], true);
  BuyAdsCounter();
  engine::callBehaviour(world(), "KivAnalytics", "pSetEventStr", std::string("Buy An Ammo"));
}

void GM::OpenShopPanel(int32_t n) {
  if (!validIndex(itemContainers, n)) return;
  showOnly(itemContainers, n);
  for (size_t i = 0; i < insets.size(); ++i) {
    engine::GameObject* tab = insets[i].get();
    if (!tab || tab->childCount() == 0) continue;
    show(tab->child(0), static_cast<int64_t>(i) == static_cast<int64_t>(n));
  }
}

void GM::BackGroundChoice(int32_t n) {
  // Only a background the arena has may be stored: the next spawn applies it.
  if (!validIndex(backGrounds, n)) return;
  world().store().setInt("bg", n);
  showOnly(backsCheckMarks, n);
}

void GM::BuyAdsCounter() {
  buyAdsCounter = buyAdsCounter == std::numeric_limits<int32_t>::max() ? 0 : buyAdsCounter + 1;
  if (buyAdsCounter % kAmmoPurchasesPerAd == 0) startRoutine("DelayAds", DelayAds());
}

engine::Routine GM::DelayAds() {
  co_await engine::WaitForSeconds{kAdsDelaySeconds};
  engine::callBehaviour(world(), "KivAdsShow", "ShowNow");
}
