// Start, removal and unload passes are capped; work beyond a cap is logged with the object's
// path and left for the next pass, not dropped in silence.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "support/test_world.h"

using namespace engine;

namespace {
// Each link makes the next one from the handler under test, up to `kLinks` links in all.
constexpr int kLinks = 300;

class Link : public Component {
  ENGINE_KIND(Link)
 public:
  enum class On { Start, Destroy, DestroyNew };
  On on = On::Start;
  int index = 0;
  static inline int started = 0;

  void start() override {
    ++started;
    if (on == On::Start) next(false);
  }
  void onDestroy() override {
    if (on == On::Destroy) next(true);
    if (on == On::DestroyNew) next(false);
  }

 private:
  void next(bool destroyIt) {
    if (index + 1 >= kLinks) return;
    ObjectRef o = world().create("link" + std::to_string(index + 1));
    Link* l = o->addComponent<Link>();
    l->on = on;
    l->index = index + 1;
    if (destroyIt) world().destroy(o);
  }
};
ENGINE_REGISTER(Link, Component)

int errorsNaming(World& w, const std::string& pass, const std::string& path) {
  int n = 0;
  for (const std::string& line : w.log().lines())
    if (line.rfind("error: the " + pass + " pass", 0) == 0 && line.size() >= path.size() &&
        line.compare(line.size() - path.size(), path.size(), path) == 0)
      ++n;
  return n;
}

Link* firstLink(TestWorld& t, Link::On on) {
  Link* l = t.world.create("link0")->addComponent<Link>();
  l->on = on;
  return l;
}
}  // namespace

TEST(PassCaps, StartsBeyondTheCapAreLoggedAndRunLater) {
  TestWorld t;
  Link::started = 0;
  firstLink(t, Link::On::Start);
  t.world.step(0);
  EXPECT_LT(Link::started, kLinks);
  const std::string left = "link" + std::to_string(World::kStartPassCap);
  EXPECT_EQ(errorsNaming(t.world, "start", left), 1);
  t.frames(5);
  EXPECT_EQ(Link::started, kLinks);  // none was dropped
}

TEST(PassCaps, RemovalsBeyondTheCapAreLoggedAndGoAtTheNextFrame) {
  TestWorld t;
  Link* first = firstLink(t, Link::On::Destroy);
  t.world.destroy(first->object());
  t.world.step(0);
  const std::string left = "link" + std::to_string(World::kRemovalPassCap);
  EXPECT_EQ(errorsNaming(t.world, "removal", left), 1);
  EXPECT_TRUE(t.world.findByName(left));
  t.frames(5);
  EXPECT_EQ(t.world.objectCount(), 0u);
}

TEST(PassCaps, ObjectsLeftByTheUnloadCapAreLoggedAndStay) {
  TestWorld t;
  firstLink(t, Link::On::DestroyNew);
  t.world.loadSceneNow("Spy");
  const std::string left = "link" + std::to_string(World::kUnloadPassCap);
  EXPECT_EQ(errorsNaming(t.world, "unload", left), 1);
  EXPECT_TRUE(t.world.findByPath(left));
}
