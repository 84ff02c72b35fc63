// The engine's own scenario lines.
#include <cmath>
#include <limits>

#include "app/driver/driver.h"
#include "app/driver/field_path.h"
#include "app/driver/scenario_error.h"
#include "engine/core/behaviour_lookup.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace driver {

namespace {

constexpr double kDefaultDt = 1.0 / 60.0;
// Upper bound for one line, shared by frames and seconds, so that a mistyped number does not keep
// a run going almost without end.
constexpr int64_t kMaxFrames = 100'000'000;

// Gives the step length for frames and seconds. The result is above 0, which seconds needs because
// it divides by it.
double frameLength(const Json& line) {
  if (!line.contains("dt")) return kDefaultDt;
  double dt = numberArg(line["dt"], "dt");
  if (dt <= 0) throw ScenarioError("dt: must be above 0, got " + shown(line["dt"]));
  return dt;
}

// [key, value] of a store write.
std::pair<std::string, Json> keyValue(const Json& v, const std::string& what) {
  // Exactly two elements are required, so the two indexed reads below stay in range. The value is
  // returned unconverted, because set_int and set_text each expect another type.
  if (!v.is_array() || v.size() != 2)
    throw ScenarioError(what + ": expected [key, value], got " + shown(v));
  return {textArg(v[0], what + " key"), v[1]};
}

// Searches depth first: the object's own components, then each child's subtree in order. The first
// match wins and null means none was found. send uses the result to learn which argument type the
// message takes.
const engine::Operation* operationBelow(engine::GameObject& o, const std::string& name) {
  for (const auto& c : o.components())
    if (const engine::Operation* op = c->kind().findOperation(name)) return op;
  for (const engine::ObjectRef& child : o.children())
    if (engine::GameObject* g = child.get())
      if (const engine::Operation* op = operationBelow(*g, name)) return op;
  return nullptr;
}

// The argument for an operation: none for one that takes none, required otherwise.
engine::Arg argumentFor(engine::World& world, const engine::Operation& op, const Json* arg) {
  // A null arg means the line had no "arg" key. A written "arg": null arrives as a pointer to a
  // JSON null and so counts as given, which an operation without an argument refuses.
  if (op.argType == engine::Operation::ArgType::None) {
    if (arg) throw ScenarioError(op.name + " takes no argument");
    return {};
  }
  if (!arg) throw ScenarioError(op.name + " needs an argument");
  return engine::data::readArg(world, op, *arg);
}

void store(Driver& d, const Json& v, const Json&) {
  // The flag is set by load, so a scenario has to choose its store before any scene can read from
  // it.
  if (d.sceneLoaded()) throw ScenarioError("store: must come before the first load");
  d.world().store().open(textArg(v, "store"));
}

void setInt(Driver& d, const Json& v, const Json&) {
  auto [key, value] = keyValue(v, "set_int");
  // The limits passed along are those of int32_t, so the cast does not change a value that lies
  // within them.
  d.world().store().setInt(key, static_cast<int32_t>(integerArg(
                                    value, "set_int value", std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max())));
}

void setText(Driver& d, const Json& v, const Json&) {
  auto [key, value] = keyValue(v, "set_text");
  d.world().store().setString(key, textArg(value, "set_text value"));
}

void seed(Driver& d, const Json& v, const Json&) {
  // The parser may hold a whole number as signed or unsigned, so both are accepted as long as the
  // value is not negative. 0 and 18446744073709551615 pass, while -1 and 1.5 are refused.
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
    throw ScenarioError("seed: expected an integer of 0 or more, got " + shown(v));
  d.world().random().setSeed(v.get<uint64_t>());
}

void load(Driver& d, const Json& v, const Json&) {
  std::string name = textArg(v, "load");
  // Set before the scene is loaded, so from here on the store command refuses to run.
  d.setSceneLoaded();
  d.world().loadSceneNow(name);
}

// Steps the world n times by the same dt: {"frames": 3, "dt": 0.02} advances it by three steps of
// 0.02. A count of 0 is valid and steps nothing.
void frames(Driver& d, const Json& v, const Json& line) {
  int64_t n = integerArg(v, "frames", 0, kMaxFrames);
  double dt = frameLength(line);
  for (int64_t i = 0; i < n; ++i) d.world().step(dt);
}

// Turns a duration into whole frames, rounding up: 0.05 at a dt of 0.02 is 2.5 frames and runs 3.
// The small amount taken off before rounding absorbs division error, so a quotient of
// 11.000000000000002 still runs 11 frames and not 12. A duration of 0 runs none.
void seconds(Driver& d, const Json& v, const Json& line) {
  double s = numberArg(v, "seconds");
  if (s < 0) throw ScenarioError("seconds: must be 0 or more, got " + shown(v));
  double dt = frameLength(line);
  // Count the frames up front: adding dt up would drift by one frame on values like 2.5/0.02.
  double count = std::ceil(s / dt - 1e-9);
  // Compared as a double before the cast below, because converting a quotient too large for
  // int64_t would be undefined.
  if (count > static_cast<double>(kMaxFrames))
    throw ScenarioError("seconds: too many frames for that dt");
  for (int64_t i = 0; i < static_cast<int64_t>(count); ++i) d.world().step(dt);
}

void timescale(Driver& d, const Json& v, const Json&) {
  double s = numberArg(v, "timescale");
  // Both ends are allowed, so 0 is a valid scale.
  if (s < 0 || s > engine::World::kMaxTimeScale)
    throw ScenarioError("timescale: must lie within 0.." +
                        std::to_string(static_cast<int>(engine::World::kMaxTimeScale)) + ", got " +
                        shown(v));
  d.world().setTimeScale(static_cast<float>(s));
}

void axis(Driver& d, const Json& v, const Json&) {
  // One line can set several axes, as in {"axis": {"Horizontal": 1, "Vertical": -0.5}}, and no
  // frame runs between them.
  for (const auto& [name, value] : objectArg(v, "axis").items())
    d.world().input().setAxis(name, floatArg(value, "axis " + name));
}

void key(Driver& d, const Json& v, const Json&) {
  // An array presses all its keys with no frame in between, so they can act together; separate key
  // lines do the same as long as no frames are run between them.
  if (v.is_array()) {
    for (const Json& k : v) d.world().input().pressKey(textArg(k, "key"));
  } else {
    d.world().input().pressKey(textArg(v, "key"));
  }
}

// {"pointer": {"id": 1, "down": [x, y]}} (or "move", "up"): a finger (id 1 up) or the mouse
// (id 0) at a screen point in pixels, y up; it reaches the widgets in the next frame.
void pointer(Driver& d, const Json& v, const Json&) {
  const Json& o = objectArg(v, "pointer");
  // Without an id the pointer is finger 1. Only the mouse's own id selects the mouse device; any
  // other id is a touch.
  int id = o.contains("id") ? static_cast<int>(integerArg(o["id"], "pointer id", 0, 1000)) : 1;
  auto device = id == engine::Input::kMousePointer ? engine::InputEvent::Device::Mouse
                                                   : engine::InputEvent::Device::Touch;
  int actions = 0;
  // The actions are applied in this fixed order whatever their order in the line, so one line
  // holding both "down" and "up" makes a whole press.
  for (const char* action : {"down", "move", "up"}) {
    if (!o.contains(action)) continue;
    const Json& p = o[action];
    if (!p.is_array() || p.size() != 2)
      throw ScenarioError(std::string("pointer ") + action + ": expected [x, y], got " + shown(p));
    engine::Vec2 at{floatArg(p[0], "pointer x"), floatArg(p[1], "pointer y")};
    engine::Input& in = d.world().input();
    if (action[0] == 'd') in.pointerDown(id, at, device);
    if (action[0] == 'm') in.pointerMove(id, at, device);
    if (action[0] == 'u') in.pointerUp(id, at, device);
    ++actions;
  }
  // runLine checks only the keys at the top of a line, so the keys inside the pointer object are
  // checked here.
  for (const auto& [k, unused] : o.items())
    if (k != "id" && k != "down" && k != "move" && k != "up")
      throw ScenarioError("pointer: unexpected key " + k);
  if (actions == 0) throw ScenarioError("pointer: needs down, move or up");
}

// {"focus": false}: the window loses focus (or the app goes to the background) in the next frame.
void focus(Driver& d, const Json& v, const Json&) {
  if (!v.is_boolean()) throw ScenarioError("focus: expected true or false, got " + shown(v));
  d.world().input().focus(v.get<bool>());
}

void click(Driver& d, const Json& v, const Json&) {
  std::string path = textArg(v, "click");
  engine::GameObject& o = objectAt(d.world(), path);
  auto* button = o.getComponent<engine::Button>();
  if (!button) throw ScenarioError("no Button on " + path);
  // A person cannot press a hidden or disabled button; that is worth a word, not a stop.
  if (!button->click()) d.note("button " + path + " is not clickable; nothing happened");
}

void input(Driver& d, const Json& v, const Json&) {
  // Each field is typed into and its edit ended before the next one is looked up, so fields on one
  // line do not overlap.
  for (const auto& [path, text] : objectArg(v, "input").items()) {
    engine::GameObject& o = objectAt(d.world(), path);
    auto* field = o.getComponent<engine::InputField>();
    if (!field) throw ScenarioError("no InputField on " + path);
    field->type(textArg(text, "input " + path));
    field->endEdit();
  }
}

void call(Driver& d, const Json& v, const Json& line) {
  std::string spec = textArg(v, "call");
  // The text is split at the first dot, so "A.B.C" means kind "A" and operation "B.C". "A", ".B"
  // and "A." are refused because one half would be missing.
  size_t dot = spec.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size())
    throw ScenarioError("call: expected Kind.Operation, got " + spec);
  std::string kind = spec.substr(0, dot), name = spec.substr(dot + 1);
  // Checked separately so that a misspelt kind gets a different message from a known kind with no
  // active component.
  if (!engine::Registry::instance().find(kind))
    throw ScenarioError("unknown component kind " + kind);
  engine::Component* c = engine::findBehaviour(d.world(), kind);
  if (!c) throw ScenarioError("no active " + kind);
  const engine::Operation* op = c->kind().findOperation(name);
  if (!op) throw ScenarioError(kind + " has no operation " + name);
  // The contains test has to come first: reading a missing key from a const JSON object is
  // undefined.
  engine::Arg arg = argumentFor(d.world(), *op, line.contains("arg") ? &line["arg"] : nullptr);
  c->call(name, arg);
}

void send(Driver& d, const Json& v, const Json&) {
  const Json& s = objectArg(v, "send");
  for (const auto& [k, value] : s.items())
    if (k != "to" && k != "message" && k != "arg") throw ScenarioError("send: unexpected key " + k);
  if (!s.contains("to") || !s.contains("message"))
    throw ScenarioError("send: expected {\"to\": PATH, \"message\": NAME, \"arg\": ...}");
  std::string path = textArg(s["to"], "send to");
  std::string message = textArg(s["message"], "send message");
  engine::GameObject& o = objectAt(d.world(), path);
  // The operation found here only settles the argument's type and proves that something can take
  // the message. The broadcast below starts from the named object, not from the component that was
  // found.
  const engine::Operation* op = operationBelow(o, message);
  if (!op) throw ScenarioError("nothing at or below " + path + " has an operation " + message);
  engine::Arg arg = argumentFor(d.world(), *op, s.contains("arg") ? &s["arg"] : nullptr);
  o.broadcastMessage(message, arg);
}

void set(Driver& d, const Json& v, const Json&) {
  for (const auto& [spec, value] : objectArg(v, "set").items()) {
    FieldTarget target = resolveField(d.world(), spec);
    // Writing needs a real component, so an empty reference stops the run here, while a dump of
    // the same path prints null.
    if (target.emptyReference)
      throw ScenarioError("set " + spec + ": a reference on the way is empty");
    // A dump may name a whole component, but set has to name one field of it.
    if (target.field.empty()) throw ScenarioError("set " + spec + ": name a field");
    engine::data::setField(*target.component, target.field, value);
  }
}

}  // namespace

// Option keys are declared only where a command reads them from the top of its line. send keeps
// its "arg" inside its own object and so declares none here.
void addEngineCommands(Driver& d) {
  d.addCommand("store", store);
  d.addCommand("set_int", setInt);
  d.addCommand("set_text", setText);
  d.addCommand("seed", seed);
  d.addCommand("load", load);
  d.addCommand("frames", frames, {"dt"});
  d.addCommand("seconds", seconds, {"dt"});
  d.addCommand("timescale", timescale);
  d.addCommand("axis", axis);
  d.addCommand("key", key);
  d.addCommand("click", click);
  d.addCommand("pointer", pointer);
  d.addCommand("focus", focus);
  d.addCommand("input", input);
  d.addCommand("call", call, {"arg"});
  d.addCommand("send", send);
  d.addCommand("set", set);
}

}  // namespace driver
