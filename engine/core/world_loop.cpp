// The frame loop: input, starts, fixed steps, systems, per-frame handlers, then the end of the
// frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void World::runStarts() {
  // Starts may create objects whose starts run in the same pass.
  for (int round = 0; !pendingStart_.empty(); ++round) {
    if (round == kStartPassCap) {
      for (auto& p : pendingStart_)
        if (GameObject* o = p.object.get()) logLeftover("start", kStartPassCap, *o);
      return;  // the rest start at the next pass
    }
    // Taking the list out lets start() append to pendingStart_ without upsetting this loop; those
    // entries form the next round.
    std::vector<PendingStart> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& p : list) {
      GameObject* o = p.object.get();
      if (!o) continue;
      Component& c = *p.component;
      if (c.started_ || !c.enableNotified_) continue;
      // Set before the call, so an entry queued again during start() is skipped.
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
  // Components enabled by these handlers join the loop at the next step.
  size_t n = fixedUpdaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c && c->started_) c->fixedUpdate();
  }
  for (System* s : sortedSystems()) s->fixedStep(time_.fixedDeltaTime);
  time_.inFixedStep = false;
  scheduler_.afterFixedStep();
}

void World::setTimeScale(float s) {
  // std::clamp would hand NaN straight through, and the game clock would turn NaN with it.
  if (std::isnan(s)) return;
  time_.timeScale = std::clamp(s, 0.0f, kMaxTimeScale);
}

// The extra step leaves room for time carried over from earlier frames: a maximum of 0.5 s with
// 0.25 s steps gives 2 + 1 = 3. Clamping before the cast keeps a huge quotient within int.
int World::fixedStepCap() const {
  const double fixed = time_.fixedDeltaTime;
  if (!(fixed > 0)) return 0;
  const double steps = std::ceil(static_cast<double>(time_.maximumDeltaTime) / fixed) + 1;
  return static_cast<int>(std::clamp(steps, 1.0, 100'000.0));
}

void World::step(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;
  input_->beginFrame(*screen_);
  sortSystems();
  startingSystems_.assign(systemOrder_.begin(), systemOrder_.end());
  for (System* s : startingSystems_) s->beginFrame();
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realSeconds);
  time_.realtime += realSeconds;
  // Real time is capped before scaling, so at time scale 4 a maximum of 0.5 s still lets through 2
  // s of game time.
  double dt = std::min<double>(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = static_cast<float>(dt);
  time_.time += dt;

  runStarts();
  accumulator_ += dt;
  const double fixed = time_.fixedDeltaTime;
  const int cap = fixedStepCap();
  for (int steps = 0; fixed > 0 && accumulator_ + 1e-9 >= fixed; ++steps) {
    if (steps == cap) {
      if (!stepCapLogged_)
        log().error("a frame of " + std::to_string(dt) + " game seconds ran only its first " +
                    std::to_string(cap) + " fixed steps (time scale " +
                    std::to_string(time_.timeScale) + "); the rest is dropped");
      stepCapLogged_ = true;
      // Keeps only the fraction of a step: with 0.25 s steps and a cap of 3, 2.1 s runs 0.75 s,
      // and the 1.35 s left becomes 0.1 s.
      accumulator_ = std::fmod(accumulator_, fixed);
      break;
    }
    accumulator_ -= fixed;
    fixedStep();
  }
  // The 1e-9 tolerance above can run a step slightly early and leave a tiny negative.
  if (accumulator_ < 0) accumulator_ = 0;

  // Starts what the fixed steps queued, since the update loop below passes over unstarted
  // components.
  runStarts();
  for (System* s : sortedSystems()) s->frame(time_.deltaTime);
  size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c && c->started_) c->update();
  }
  scheduler_.afterFrame();
  processRemovals();
  compactLoops();
  if (!pendingScene_.empty()) {
    // Emptied before loading, so a scene requested during the load stays pending for the next
    // frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadRequestedScene(name);
  }
}

}  // namespace engine
