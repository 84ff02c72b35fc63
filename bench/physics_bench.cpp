// One physics fixed step (move bodies, find trigger pairs, deliver events) over crowds of moving
// spheres: one in ten is a trigger of radius 3 (a detection volume), the rest are bodies of
// radius 0.5 to 1.5. The crowd turns back every 50 steps so it stays in its arena.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

class ContactCounter : public Component {
 public:
  long* count = nullptr;
  void onTriggerEnter(Collider&) override { ++*count; }
  void onTriggerExit(Collider&) override { ++*count; }
};

void stepCrowd(benchmark::State& state, float arena) {
  const int n = static_cast<int>(state.range(0));
  World world;
  Physics& physics = WorldInternals::system<Physics>(world);
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> place(-arena / 2, arena / 2), speed(-15, 15),
      size(0.5f, 1.5f);
  long events = 0;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < n; ++i) {
    GameObject& o = *world.create("body");
    o.setPosition({place(rng), 3, place(rng)});
    auto* sphere = o.addComponent<SphereCollider>();
    sphere->isTrigger = i % 10 == 0;
    sphere->radius = sphere->isTrigger ? 3 : size(rng);
    auto* body = o.addComponent<Rigidbody>();
    body->velocity = {speed(rng), 0, speed(rng)};
    bodies.push_back(body);
    o.addComponent<ContactCounter>()->count = &events;
  }

  int steps = 0;
  for (auto _ : state) {
    physics.fixedStep(0.02f);
    if (++steps % 50 == 0)
      for (Rigidbody* b : bodies) b->velocity = -b->velocity;
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["pairs"] = static_cast<double>(physics.pairCount());
  state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(steps);
}

void BM_PhysicsStep(benchmark::State& state) { stepCrowd(state, 500); }
void BM_PhysicsStepCrowded(benchmark::State& state) { stepCrowd(state, 100); }

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepCrowded)->Arg(10000)->Unit(benchmark::kMicrosecond);
