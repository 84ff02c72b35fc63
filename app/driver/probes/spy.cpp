/*
 * Turns engine callbacks and several named operations into words in `events` and lines in the log,
 * both through record. The operations registered in describe are reached by name, as when
 * removePartNow broadcasts "Note" to the part. Waits run as routines that record when they are
 * over, so their words land among those of the handlers.
 */
#include "app/driver/probes/spy.h"

#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

ENGINE_REGISTER(Spy, engine::Component)

void Spy::describe(engine::KindBuilder<Spy>& k) {
  k.op("Note", &Spy::note);
  k.op("Add", &Spy::add);
  k.op("Poke", &Spy::poke);
  k.op("StartWaits", &Spy::startWaits);
  k.op("Spawn", &Spy::spawn);
  k.op("Clone", &Spy::cloneSelf);
  k.op("Beep", &Spy::beep);
}

void Spy::record(const std::string& event) {
  if (!events.empty()) events += ' ';
  events += event;
  world().log().write(gameObject().path() + ": " + event);
}

void Spy::fixedUpdate() {
  // The counter goes up before the comparison: with recordLimit 2, calls 1 and 2 are recorded and
  // the third is only counted.
  if (++fixedUpdates <= recordLimit) record("fixedUpdate");
}

void Spy::update() {
  ++updates;
  if (gameObject().isBeingRemoved())
    record("update(removing)");
  else if (updates <= recordLimit)
    record("update");
  if (removePart) removePartNow();
}

void Spy::removePartNow() {
  // Cleared before the test below, so a request is used up even when `part` is empty.
  removePart = false;
  if (!part) return;
  world().destroy(part);
  // Until the end of the frame the part is still there and still hears messages.
  record(part ? "removePart(partStillThere)" : "removePart(partGone)");
  part->broadcastMessage("Note", std::string("toldWhileRemoving"));
  startRoutine("WatchPart", watchPart());
}

engine::Routine Spy::watchPart() {
  while (part) co_await engine::NextFrame{};
  record("partGone");
}

void Spy::poke(SpyPoke p) {
  record("poke:" + p.from + ":" + std::to_string(p.amount) + ":" +
         (p.who ? p.who->path() : std::string("null")));
}

void Spy::startWaits() {
  record("waitsStarted");
  startRoutine("GameWait", gameWait());
  startRoutine("RealWait", realWait());
}

engine::Routine Spy::gameWait() {
  co_await engine::WaitForSeconds{waitSeconds};
  record("gameWaitDone");
}

engine::Routine Spy::realWait() {
  co_await engine::WaitForSecondsRealtime{waitSeconds};
  record("realWaitDone");
}

void Spy::spawn() {
  if (!tree) {
    record("spawn(noTemplate)");
    return;
  }
  // The offset is added as it is, not turned by this object's rotation.
  world().instantiate(tree, gameObject().position() + engine::Vec3{0, 0, 10},
                      gameObject().rotation());
  record("spawned");
}

void Spy::cloneSelf() {
  world().instantiate(object(), gameObject().position() + engine::Vec3{10, 0, 0},
                      gameObject().rotation());
  record("cloned");
}

void Spy::beep() { world().audio().playClipAtPoint(beepClip, gameObject().position(), 0.5f); }
