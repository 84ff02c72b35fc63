/*
 * These tests drive a whole world through its objects, frame loop, routines, messages, scenes,
 * templates, data fields and text resources. Each test that needs a world builds its own
 * TestWorld, so no objects, clock or journal carry over from one test to the next. Spies added to
 * objects write their handler calls into the journal or count hits, and the tests compare these
 * after stepping time. A default frame advances 0.02 s, the same length as a fixed step, and many
 * expected counts rest on that. Removal is only marked by destroy and carried out in the frame
 * that follows, so most tests step at least one frame before looking at what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/data.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world_internals.h"
#include "support/test_world.h"

using namespace engine;

// Destroying an object marks its whole tree at once, but handles to the objects and their
// components stay usable until the frame has run.
TEST(Objects, HandlesGoEmptyAtTheEndOfTheFrame) {
  TestWorld t;
  ObjectRef a = t.world.create("a");
  ObjectRef child = t.world.create("child", a);
  Ref<TestSpy> spy = a->addComponent<TestSpy>();
  t.world.destroy(a);
  EXPECT_TRUE(a);  // still there until the frame ends
  EXPECT_TRUE(a->isBeingRemoved());
  EXPECT_TRUE(child->isBeingRemoved());
  t.frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(child);
  EXPECT_FALSE(spy);
  // A freed slot is reused with a new generation: the old handle stays empty and does not
  // name the new object that now sits in its slot.
  ObjectRef b = t.world.create("b");
  ObjectRef c = t.world.create("c");
  // Two slots were freed, for "a" and "child", and the order in which they are handed out again is
  // not part of the rule. Creating two objects takes both, so one of them must sit where "a" was.
  const bool reused = b.id().index == a.id().index || c.id().index == a.id().index;
  EXPECT_TRUE(reused) << "the two freed slots are taken again before new ones";
  const ObjectRef& inASlot = b.id().index == a.id().index ? b : c;
  EXPECT_NE(inASlot.id().gen, a.id().gen);
  EXPECT_FALSE(a);
  // The slot is occupied again, so an index alone would find the new object. The differing
  // generation is what makes the old id resolve to nothing.
  EXPECT_EQ(WorldInternals::resolve(t.world, a.id()), nullptr);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
}

// The removal mark follows the tree: leaving the marked parent before the frame ends clears it
// from the moved object and from everything below it.
TEST(Objects, AChildTakenOutOfARemovedTreeSurvives) {
  TestWorld t;
  ObjectRef gun = t.world.create("gun");
  ObjectRef bullet = t.world.create("bullet", gun);
  ObjectRef shell = t.world.create("shell", bullet);
  t.world.destroy(gun);
  // An empty parent makes the bullet a root, with its shell still beneath it.
  bullet->setParent({});  // fired in the frame its owner died
  EXPECT_FALSE(bullet->isBeingRemoved());
  EXPECT_FALSE(shell->isBeingRemoved());
  t.frames(1);
  EXPECT_FALSE(gun);
  ASSERT_TRUE(bullet);
  t.world.destroy(bullet);  // and it can still be removed later
  t.frames(1);
  EXPECT_FALSE(bullet);
  EXPECT_FALSE(shell);
}

namespace {
// Takes an object in under its own object while that is being removed, as a handler may.
struct Adopter : TestSpy {
  ObjectRef stray;
  // The false keeps the stray's local values instead of its world placement; only the change of
  // parent matters here.
  void onDestroy() override { stray->setParent(object(), false); }
};
}  // namespace

// The removal pass must also take objects that join the tree while its handlers run, or the stray
// would be left under a parent that no longer exists.
TEST(Objects, AChildPutUnderARemovedTreeByItsHandlersGoesWithIt) {
  TestWorld t;
  ObjectRef home = t.world.create("home");
  ObjectRef stray = t.world.create("stray");
  ObjectRef keep = t.world.create("keep");
  stray->setParent(keep);
  home->addComponent<Adopter>()->stray = stray;
  t.world.destroy(home);
  t.frames(1);
  // Taken into a tree that is being removed, it follows its new parent; the one it left stays.
  EXPECT_FALSE(home);
  EXPECT_FALSE(stray);
  ASSERT_TRUE(keep);
  // The old parent must have let go of the stray when it moved, otherwise it would still count a
  // child that has been removed.
  EXPECT_EQ(keep->childCount(), 0);
  // One more frame runs over what is left, so a stale entry from the late adoption would have a
  // chance to show.
  t.frames(1);
}

// Siblings may share a name. Paths written out give an index only from the second one on, while
// lookup also accepts an explicit [0] for the first.
TEST(Objects, HierarchyActiveFlagsAndPaths) {
  TestWorld t;
  ObjectRef root = t.world.create("Canvas");
  ObjectRef panel = t.world.create("Panel", root);
  ObjectRef i0 = t.world.create("Item", panel);
  ObjectRef i1 = t.world.create("Item", panel);
  EXPECT_EQ(i1->path(), "Canvas/Panel/Item[1]");
  EXPECT_EQ(i0->path(), "Canvas/Panel/Item");
  EXPECT_EQ(t.world.findByPath("Canvas/Panel/Item[1]"), i1);
  EXPECT_EQ(t.world.findByPath("Canvas/Panel/Item[0]"), i0);
  EXPECT_EQ(panel->child(1), i1);
  // An index past the last child gives an empty handle rather than an error.
  EXPECT_FALSE(panel->child(2));
  root->setActive(false);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(panel->activeInHierarchy());
  // Panel's own flag is still on, but its root is off, and finding by name goes by the state of
  // the whole hierarchy.
  EXPECT_FALSE(t.world.findByName("Panel"));
  EXPECT_EQ(t.world.findByPath("Canvas/Panel"), panel);  // paths find inactive objects
  root->setActive(true);
  EXPECT_TRUE(i1->activeInHierarchy());
  i1->setTag("Player");
  EXPECT_EQ(t.world.findWithTag("Player"), i1);
  EXPECT_EQ(t.world.findAllWithTag("Player").size(), 1u);
}

// The parent is moved, turned and scaled, so each part of the conversion between world and local
// values affects some checked number.
TEST(Objects, SetParentKeepsWorldPlacement) {
  TestWorld t;
  ObjectRef p = t.world.create("p");
  p->setPosition({10, 0, 0});
  p->setEulerAngles({0, 90, 0});
  p->setLocalScale({2, 2, 2});
  ObjectRef c = t.world.create("c");
  c->setPosition({10, 0, 5});
  c->setParent(p);
  EXPECT_NEAR(c->position().x, 10, 1e-4);
  EXPECT_NEAR(c->position().z, 5, 1e-4);
  // The parent's scale of 2 has to be offset by a local scale of 0.5 for the child to keep its
  // size of 1.
  EXPECT_NEAR(c->lossyScale().x, 1, 1e-4);
  // The offset from the parent is (0, 0, 5). Its right axis points along -z after the turn, which
  // gives -5, and dividing by the scale of 2 gives -2.5.
  EXPECT_NEAR(c->localPosition().x, -2.5f, 1e-4);  // +z in the world is -x locally after 90
  // Without keeping the placement the local values stay.
  ObjectRef d = t.world.create("d");
  d->setLocalPosition({0, 0, 1});
  d->setParent(p, false);
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and added to the parent's x of
  // 10, which gives 12.
  EXPECT_NEAR(d->position().x, 12, 1e-4);
  EXPECT_NEAR(p->forward().x, 1, 1e-4);
  EXPECT_NEAR(p->right().z, -1, 1e-4);
}

TEST(Loop, HandlerOrderAcrossFramesAndSteps) {
  TestWorld t;
  ObjectRef o = t.world.create("o");
  auto* spy = o->addComponent<TestSpy>();
  spy->recordUpdates = true;
  // Awake and enable run inside addComponent, before any frame; start waits for the first frame
  // and comes ahead of the fixed step.
  EXPECT_EQ(t.journal().joined(), "spy.awake spy.enable");
  t.frames(1, 0.03);  // one fixed step of 0.02, remainder carried
  EXPECT_EQ(t.journal().joined(), "spy.awake spy.enable spy.start spy.fixed spy.update");
  t.journal().clear();
  t.frames(1, 0.01);  // 0.01 carried + 0.01 = one step
  EXPECT_EQ(t.journal().joined(), "spy.fixed spy.update");
  t.journal().clear();
  o->setActive(false);
  t.frames(1);
  o->setActive(true);
  t.world.destroy(o);
  t.frames(1);
  // The inactive frame records nothing but the disable. Start does not run again on reactivation,
  // and an object marked for removal still gets its fixed step and update before disable and
  // destroy.
  EXPECT_EQ(t.journal().joined(),
            "spy.disable spy.enable spy.fixed spy.update spy.disable spy.destroy");
}

TEST(Loop, TimeScaleZeroStopsFixedStepsAndGameTime) {
  TestWorld t;
  t.world.setTimeScale(0);
  // Ten frames of 0.02 s add 0.2 s to the real clock, while the scaled clock and the step count
  // stay at zero.
  t.frames(10);
  EXPECT_EQ(t.world.time().fixedStepCount, 0u);
  EXPECT_EQ(t.world.time().time, 0);
  EXPECT_NEAR(t.world.time().realtime, 0.2, 1e-9);
  t.world.setTimeScale(1);
  t.world.step(5.0);  // clamped to the maximum frame step
  // Game time was still 0 before this step, so the total equals the one clamped frame.
  EXPECT_NEAR(t.world.time().time, t.world.time().maximumDeltaTime, 1e-6);
}

namespace {
// The routines log each stage they reach, so the tests can tell which clock a wait follows and
// whether a routine was resumed at all.
struct Waiter : TestSpy {
  std::vector<std::string> seen;
  Routine game() {
    seen.push_back("g0");
    co_await WaitForSeconds{0.1};
    seen.push_back("g1");
  }
  Routine real() {
    seen.push_back("r0");
    co_await WaitForSecondsRealtime{0.1};
    seen.push_back("r1");
  }
  Routine frames() {
    for (int i = 0; i < 3; ++i) {
      seen.push_back("f" + std::to_string(i));
      co_await NextFrame{};
    }
  }
};
}  // namespace

TEST(Routines, WaitsUnderTimeScale) {
  TestWorld t;
  ObjectRef o = t.world.create("o");
  auto* w = o->addComponent<Waiter>();
  w->startRoutine("game", w->game());
  w->startRoutine("real", w->real());
  EXPECT_EQ(w->seen, (std::vector<std::string>{"g0", "r0"}));  // first step inside the call
  t.world.setTimeScale(0);
  t.frames(10);  // 0.2 s of real time, no game time
  EXPECT_EQ(w->seen, (std::vector<std::string>{"g0", "r0", "r1"}));
  t.world.setTimeScale(1);
  // Four frames give 0.08 s of game time, short of the 0.1 s wait; the fifth reaches it. The
  // paused frames before contributed nothing.
  t.frames(4);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"g0", "r0", "r1"}));
  t.frames(1);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"g0", "r0", "r1", "g1"}));
}

namespace {
struct StepWaiter : TestSpy {
  std::vector<uint64_t> steps;
  Routine byStep() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFixedStep{};
      // The count is read after the wait, so each entry names the step that resumed the routine.
      steps.push_back(world().time().fixedStepCount);
    }
  }
};
}  // namespace

// The wait is tied to fixed steps, not frames: one long frame can resume it twice, and paused
// frames do not resume it.
TEST(Routines, NextFixedStepResumesAfterEachStepAndStandsStillWhenPaused) {
  TestWorld t;
  ObjectRef o = t.world.create("o");
  auto* w = o->addComponent<StepWaiter>();
  w->startRoutine("s", w->byStep());
  t.world.step(0.04);  // two fixed steps in one frame: resumed after each
  EXPECT_EQ(w->steps, (std::vector<uint64_t>{1, 2}));
  t.world.setTimeScale(0);
  t.frames(5);
  EXPECT_EQ(w->steps.size(), 2u);
  t.world.setTimeScale(1);
  t.frames(1);
  // The third entry is 3 because the step count also stood still during the pause.
  EXPECT_EQ(w->steps, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(Routines, StopByNameAndEndWithTheObject) {
  TestWorld t;
  ObjectRef o = t.world.create("o");
  auto* w = o->addComponent<Waiter>();
  w->startRoutine("f", w->frames());
  // Starting a second routine under the same name does not replace the first: both run and log
  // "f0" at once, and a single stop by name ends both.
  w->startRoutine("f", w->frames());
  EXPECT_TRUE(w->isRoutineRunning("f"));
  w->stopRoutine("f");
  EXPECT_FALSE(w->isRoutineRunning("f"));
  t.frames(3);
  EXPECT_EQ(w->seen.size(), 2u);
  w->startRoutine("f", w->frames());
  o->setActive(false);  // deactivation ends routines
  t.frames(3);
  // Only the "f0" logged inside startRoutine was added, making three; the routine did not resume
  // after the deactivation.
  EXPECT_EQ(w->seen.size(), 3u);
  o->setActive(true);
  w->startRoutine("g", w->game());
  t.world.destroy(o);
  // Twenty frames are 0.4 s, well past the routine's 0.1 s wait, so a resume still pending would
  // have come due.
  t.frames(20);  // frame freed with the object: asan would catch a resume
  EXPECT_EQ(WorldInternals::scheduler(t.world).routineCount(), 0u);
}

// Six frames cover 0.12 s, enough for the 0.1 s delay to expire once. By then "b" is gone, so its
// pending call must be dropped; its spy is not read afterwards because it went with the object.
TEST(Routines, DelayedCallSkipsRemovedObjects) {
  TestWorld t;
  ObjectRef a = t.world.create("a");
  ObjectRef b = t.world.create("b");
  auto* sa = a->addComponent<TestSpy>();
  auto* sb = b->addComponent<TestSpy>();
  sa->invoke("Hit", 0.1f);
  sb->invoke("Hit", 0.1f);
  t.world.destroy(b);
  t.frames(6);
  EXPECT_EQ(sa->hits, 1);
}

// A broadcast reaches the object and its active descendants, while sendMessage reports whether an
// operation of that name was found.
TEST(Messages, SendAndBroadcastByName) {
  TestWorld t;
  ObjectRef a = t.world.create("a");
  ObjectRef b = t.world.create("b", a);
  ObjectRef c = t.world.create("c", a);
  auto* sa = a->addComponent<TestSpy>();
  auto* sb = b->addComponent<TestSpy>();
  auto* sc = c->addComponent<TestSpy>();
  c->setActive(false);
  a->broadcastMessage("HitBy", int32_t{5});
  EXPECT_EQ(sa->hits, 5);
  EXPECT_EQ(sb->hits, 5);
  EXPECT_EQ(sc->hits, 0);  // inactive objects are skipped
  EXPECT_TRUE(b->sendMessage("Hit"));
  EXPECT_FALSE(b->sendMessage("NoSuchOperation"));
  // The broadcast gave 5 and the one "Hit" added 1; the unknown name changed nothing.
  EXPECT_EQ(sb->hits, 6);
}

// loadSceneNow builds the scene inside the call, whereas loadScene leaves the change to the next
// frame.
TEST(Scenes, LoadCreatesObjectsAndStartsNextFrame) {
  TestWorld t;
  std::string loaded;
  t.world.onSceneLoaded([&](const std::string& n) { loaded = n; });
  t.world.loadSceneNow("Spy");
  EXPECT_EQ(loaded, "Spy");
  // Inactive "b" is never woken; start runs with the first frame.
  EXPECT_EQ(t.journal().joined(), "outside.awake outside.enable a.awake a.enable");
  auto* a = t.world.findByPath("Holder/Item")->getComponent<TestSpy>();
  // A reference in scene data is resolved to the live object, here one outside the item's own
  // tree.
  EXPECT_EQ(a->target, t.world.findByPath("Outside"));
  t.frames(1);
  EXPECT_EQ(t.journal().joined(),
            "outside.awake outside.enable a.awake a.enable outside.start a.start");
  t.world.loadScene("Spy");
  EXPECT_TRUE(t.world.findByPath("Outside"));
  t.frames(1);
  // The load replaced the old scene: had it been added to it, there would be four roots.
  EXPECT_EQ(t.world.roots().size(), 2u);
}

TEST(Scenes, PersistentObjectsSurviveALoad) {
  TestWorld t;
  t.world.loadSceneNow("Spy");
  ObjectRef keep = t.world.create("keep");
  t.world.dontDestroyOnLoad(keep);
  ObjectRef outside = t.world.findByPath("Outside");
  t.world.loadSceneNow("Spy");
  EXPECT_TRUE(keep);
  // The new scene has its own "Outside", but the handle names the object from the first load and
  // must not pass to its namesake.
  EXPECT_FALSE(outside);
}

namespace {
// Leaves an object behind when removed, as a dying bot leaves a pickup.
struct Dropper : TestSpy {
  void onDestroy() override { world().create("Leftover"); }
};
}  // namespace

// The Dropper is added by hand to the first load's object, so the second scene has none. Its
// leftover appears in the middle of the unload and must be swept up too, leaving only the new
// scene's two roots.
TEST(Scenes, ObjectsCreatedWhileUnloadingGoWithTheScene) {
  TestWorld t;
  t.world.loadSceneNow("Spy");
  t.world.findByPath("Outside")->addComponent<Dropper>();
  t.world.loadSceneNow("Spy");
  EXPECT_FALSE(t.world.findByPath("Leftover"));
  EXPECT_EQ(t.world.roots().size(), 2u);
}

TEST(Templates, CopyRemapsInternalReferences) {
  TestWorld t;
  TemplateRef pair = t.world.resources().loadTemplate("Pair");
  ASSERT_TRUE(pair);
  // The template's own objects count as inactive; only copies come alive in the world.
  EXPECT_FALSE(pair.root->activeInHierarchy());
  ObjectRef copy = t.world.instantiate(pair, {5, 0, 0}, Quat::euler(0, 90, 0));
  auto* root = copy->getComponent<TestSpy>();
  ObjectRef child = copy->child(0);
  EXPECT_EQ(root->target, child);
  EXPECT_EQ(root->peer.get(), child->getComponent<TestSpy>());
  EXPECT_EQ(child->getComponent<TestSpy>()->target, copy);
  EXPECT_NEAR(child->position().z, -1, 1e-4);  // (1,0,0) turned by yaw 90, from (5,0,0)
  EXPECT_NEAR(child->position().x, 5, 1e-4);
  // A copy of a live object keeps references that point outside it.
  ObjectRef outside = t.world.create("Outside");
  root->target = outside;
  ObjectRef second = t.world.instantiate(copy, {}, Quat::identity());
  // This target lies outside the copied tree and is kept as it is, while the child's target, the
  // root of that tree, is remapped to the new root in the next check.
  EXPECT_EQ(second->getComponent<TestSpy>()->target, outside);
  EXPECT_EQ(second->child(0)->getComponent<TestSpy>()->target, second);
}

// The balancing lab changes template fields as templates load: every copy carries the change,
// the copy nested in a template loaded later included, and a reference set from the template's
// root is remapped into each copy. A change that throws fails that template's load.
TEST(Templates, AnAdjusterChangesEveryCopy) {
  TestWorld t;
  std::vector<std::string> seen;
  t.world.resources().setTemplateAdjuster([&](const std::string& name, GameObject& root) {
    seen.push_back(name);
    if (name != "Pair") return;
    data::setField(*root.find("Child")->getComponent<TestSpy>(), "label", "changed", root.ref());
    // The path "." is looked up from the object passed last, so it names the template's root
    // itself.
    data::setField(*root.getComponent<TestSpy>(), "target", ".", root.ref());
  });
  TemplateRef holder = t.world.resources().loadTemplate("PairHolder");
  ASSERT_TRUE(holder);
  EXPECT_EQ(seen, (std::vector<std::string>{"Pair", "PairHolder"}));  // the nested one first
  ObjectRef copy = t.world.instantiate(holder, {}, Quat::identity());
  ObjectRef inner = copy->find("inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->child(0)->getComponent<TestSpy>()->label, "changed");
  EXPECT_EQ(inner->getComponent<TestSpy>()->target, inner);
  ObjectRef pair =
      t.world.instantiate(t.world.resources().loadTemplate("Pair"), {}, Quat::identity());
  EXPECT_EQ(pair->getComponent<TestSpy>()->target, pair);
  // "Pair" was already loaded as part of "PairHolder", so asking for it by name reuses it and does
  // not call the adjuster again.
  EXPECT_EQ(seen.size(), 2u);  // loaded once

  // A fresh world is needed because "Pair" is already loaded in the first one and its adjuster
  // would not run.
  TestWorld bad;
  bad.world.resources().setTemplateAdjuster([](const std::string&, GameObject& root) {
    data::setField(*root.getComponent<TestSpy>(), "hits", "many");
  });
  // The same failure surfaces in two ways: requireTemplate throws, loadTemplate returns an empty
  // template.
  EXPECT_THROW(bad.world.resources().requireTemplate("Pair"), DataError);
  EXPECT_FALSE(bad.world.resources().loadTemplate("Pair"));
}

TEST(Data, BadFilesNameTheFileObjectAndField) {
  TestWorld t;
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"name": "x", "components": [{"kind": "Nope"}]})", "unknown component kind \"Nope\""},
      {R"({"name": "x", "components": [{"kind": "TestSpy", "hits": "many"}]})",
       "field \"hits\": expected an integer"},
      {R"({"name": "x", "components": [{"kind": "TestSpy", "hitz": 1}]})",
       "unknown field \"hitz\""},
      {R"({"name": "x", "components": [{"kind": "TestSpy", "target": "Missing"}]})",
       "no object at path \"Missing\""},
      {R"({"name": "x", "components": [{"kind": "TestSpy", "hits": 99999999999}]})",
       "out of the 32-bit range"},
      {R"({"name": "x", "colour": 1})", "unknown key \"colour\""},
  };
  for (const auto& c : cases) {
    try {
      // The file name is only a label passed in for error messages; the JSON comes from the case
      // itself.
      data::createObject(t.world, Json::parse(c.json), {}, "test.json");
      // Reached only if the bad data was accepted without throwing.
      ADD_FAILURE() << c.json;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
    }
  }
}

TEST(Resources, TextLinesFollowTheLineBreakRules) {
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows, and the "a" would become part of it. The mark is dropped, each of CR LF, CR and
  // LF ends one line, and the final break adds no empty line.
  EXPECT_EQ(Resources::splitLines("\xEF\xBB\xBF"
                                  "a\r\nb\rc\n\nd\n"),
            (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(Resources::splitLines("a"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(Resources::splitLines("").empty());
  EXPECT_TRUE(Resources::splitLines("\xEF\xBB\xBF").empty());
  TestWorld t;
  EXPECT_EQ(t.world.resources().lines("lines"),
            (std::vector<std::string>{"alpha", "beta", "gamma", "", " delta"}));
  EXPECT_TRUE(t.world.resources().lines("empty").empty());
  // Read as UTF-8: ill-formed bytes become U+FFFD, kept in their lines; an empty line stays.
  EXPECT_EQ(t.world.resources().lines("ill_formed"),
            (std::vector<std::string>{"\uFFFDok", "", "\uFFFD"}));
  EXPECT_TRUE(t.world.resources().lines("absent").empty());
  EXPECT_FALSE(t.world.log().errors().empty());  // the missing one is reported
}

TEST(Data, FieldsDumpAndSetByName) {
  TestWorld t;
  ObjectRef o = t.world.create("o");
  auto* s = o->addComponent<TestSpy>();
  data::setField(*s, "hits", 7);
  Json v;
  ASSERT_TRUE(data::dumpField(*s, "hits", v));
  EXPECT_EQ(v, 7);
  s->target = o;
  ASSERT_TRUE(data::dumpField(*s, "target", v));
  // A reference is dumped as the path of the object it names.
  EXPECT_EQ(v, "o");
  t.world.destroy(o);
  // The object is only marked for removal, so its spy can still be used here; the throw comes from
  // the unknown field name.
  EXPECT_THROW(data::setField(*s, "nothing", 1), DataError);
}
