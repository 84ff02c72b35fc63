// The frame loop: starts, fixed steps, systems, per-frame handlers, then the end of the frame.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/services/input.h"
#include "engine/ui/input_router.h"

namespace engine {

void World::runStarts() {
  // Starts may create objects whose starts run in the same pass.
  for (int round = 0; !pendingStart_.empty(); ++round) {
    if (round == kStartPassCap) {
      for (auto& p : pendingStart_)
        if (GameObject* o = p.object.get()) logLeftover("start", kStartPassCap, *o);
      return;  // the rest start at the next pass
    }
    std::vector<PendingStart> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& p : list) {
      GameObject* o = p.object.get();
      if (!o) continue;
      Component& c = *p.component;
      if (c.started_ || !c.enableNotified_) continue;
      c.started_ = true;
      c.start();
    }
  }
}

void World::fixedStep() {
  runStarts();
  time_.inFixedStep = true;
  ++time_.fixedStepCount;
  time_.fixedTime += time_.fixedDeltaTime;
  scheduler_.beginFixedStep();
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->fixedUpdate();
  }
  for (System* s : sortedSystems()) s->fixedStep(time_.fixedDeltaTime);
  time_.inFixedStep = false;
  scheduler_.afterFixedStep();
}

void World::step(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;
  input_->beginFrame();
  routeInput(*this);
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realSeconds);
  time_.realtime += realSeconds;
  double dt = std::min<double>(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = static_cast<float>(dt);
  time_.time += dt;

  runStarts();
  accumulator_ += dt;
  const double fixed = time_.fixedDeltaTime;
  while (fixed > 0 && accumulator_ + 1e-9 >= fixed) {
    accumulator_ -= fixed;
    fixedStep();
  }
  if (accumulator_ < 0) accumulator_ = 0;

  runStarts();
  for (System* s : sortedSystems()) s->frame(time_.deltaTime);
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->update();
  }
  scheduler_.afterFrame();
  processRemovals();
  compactComponents();
  compactLive();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadRequestedScene(name);
  }
}

}  // namespace engine
