// The world's public face: World::system<S>() reaches the services made for the game and none of
// the engine's own systems or its bookkeeping, which only the side door (WorldInternals) reaches;
// and every world routes its input from the start, through the system the interface layer
// registers.
#include <gtest/gtest.h>

#include "engine/api/host.h"
#include "engine/api/sdks.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "engine/core/world_internals.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/ui/input_router.h"

namespace {

template <class S>
concept GameReaches = requires(engine::World& w) {
  w.system<S>();
  w.findSystem<S>();
};

template <class W>
concept ShowsScheduler = requires(W& w) {
  w.scheduler();
};
template <class W>
concept ShowsSlots = requires(W& w) {
  w.resolve(engine::ObjectId{});
};

}  // namespace

TEST(WorldFace, TheGameReachesTheServicesAndNothingOfTheEnginesBooks) {
  static_assert(GameReaches<engine::Host> && GameReaches<engine::Browser> &&
                GameReaches<engine::Deployment> && GameReaches<engine::Application> &&
                GameReaches<engine::AdMediation> && GameReaches<engine::AnalyticsSdk> &&
                GameReaches<engine::AudioAdsSdk> && GameReaches<engine::AudienceSdk>);
  static_assert(!GameReaches<engine::Physics> && !GameReaches<engine::Navigation> &&
                !GameReaches<engine::InputRouter>);
  static_assert(!ShowsScheduler<engine::World> && !ShowsSlots<engine::World>);

  engine::World world;
  EXPECT_NE(engine::WorldInternals::findSystem<engine::InputRouter>(world), nullptr);
}
