/*
 * Turns a replay's header, frames and end record into bytes and back. Each of the three record
 * writers puts down a tag byte and then its fields in a fixed order; the reading side expects its
 * caller to have taken the tag and reads the fields in that same order. The fields carry no names,
 * so a change to one side has to be made to the other. Reading checks values against the limits of
 * a replay and throws ReplayError at the first bad one, while writing takes them as they come.
 */
#include "engine/replay/replay_records.h"

#include <cmath>
#include <string>

namespace engine::replay_records {

namespace {

namespace limits = replay_limits;
using replay_bytes::Reader;
using replay_bytes::Writer;

// Bits of the byte that says which optional parts a frame carries: sticks and a safe area without
// a screen size give 1 | 4 = 5. The parts follow in the order of the bits.
enum FrameParts : uint8_t { kSticks = 1, kScreen = 2, kSafeArea = 4 };

// NaN and infinity are valid float bit patterns, so a file can hold them; refusing them here keeps
// them out of the game's input.
float finite(Reader& r, const char* what) {
  const float v = r.f32();
  if (!std::isfinite(v)) throw ReplayError(std::string(what) + " is not a finite number");
  return v;
}

int screenSide(Reader& r) {
  const int32_t v = r.i32();
  if (v < limits::kScreenSideMin || v > limits::kScreenSide)
    throw ReplayError("a screen side of " + std::to_string(v) + " pixels, outside the " +
                      std::to_string(limits::kScreenSideMin) + ".." +
                      std::to_string(limits::kScreenSide) + " a window opens at");
  return v;
}

void writeSafeArea(Writer& w, const SafeArea& a) {
  w.i32(a.left);
  w.i32(a.top);
  w.i32(a.right);
  w.i32(a.bottom);
}

// Each inset within a screen side; the screen holds them within its own size when they are set.
SafeArea readSafeArea(Reader& r) {
  auto inset = [&r] {
    const int32_t v = r.i32();
    if (v < 0 || v >= limits::kScreenSide) throw ReplayError("a safe-area inset out of range");
    return v;
  };
  SafeArea a;
  a.left = inset();
  a.top = inset();
  a.right = inset();
  a.bottom = inset();
  return a;
}

void writeVec(Writer& w, Vec2 v) {
  w.f32(v.x);
  w.f32(v.y);
}

Vec2 readVec(Reader& r, const char* what) {
  const float x = finite(r, what);
  return {x, finite(r, what)};
}

void writeEvent(Writer& w, const InputEvent& e) {
  w.u8(static_cast<uint8_t>(e.type));
  w.u8(static_cast<uint8_t>(e.device));
  w.i32(e.pointer);
  writeVec(w, e.position);
  w.text(e.text);
  w.f32(e.amount);
  w.u8(e.focused ? 1 : 0);
}

InputEvent readEvent(Reader& r) {
  InputEvent e;
  // The raw number is checked before the cast, so the event never gets a type outside the enum.
  // Focus has to stay the last enumerator: one added after it would be written but refused here.
  // Touch plays the same part for the device.
  const uint8_t type = r.u8();
  if (type > static_cast<uint8_t>(InputEvent::Type::Focus))
    throw ReplayError("an input event of no known type");
  e.type = static_cast<InputEvent::Type>(type);
  const uint8_t device = r.u8();
  if (device > static_cast<uint8_t>(InputEvent::Device::Touch))
    throw ReplayError("an input event from no known device");
  e.device = static_cast<InputEvent::Device>(device);
  e.pointer = r.i32();
  e.position = readVec(r, "a pointer position");
  e.text = r.text(limits::kText, "an input event's text");
  e.amount = finite(r, "a wheel amount");
  const uint8_t focused = r.u8();
  if (focused > 1) throw ReplayError("a focus flag that is neither on nor off");
  e.focused = focused == 1;
  return e;
}

}  // namespace

void writeHeader(Writer& w, const ReplayHeader& h) {
  w.u8(kHeader);
  w.text(h.gameVersion);
  w.u64(h.seed);
  w.text(h.scene);
  w.u64(h.deployment);
  w.i32(h.screenWidth);
  w.i32(h.screenHeight);
  writeSafeArea(w, h.safeArea);
  w.u32(static_cast<uint32_t>(h.store.size()));
  for (const auto& [key, value] : h.store) {
    w.text(key);
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
      w.u8(0);
      w.i32(*n);
    } else {
      w.u8(1);
      w.text(std::get<std::string>(value));
    }
  }
}

std::string readGameVersion(Reader& r) { return r.text(256, "the game version"); }

// Goes on where readGameVersion stopped, so the two must run on the same Reader in that order.
// Bytes left after the last setting are not looked at here; ReplayStream::check refuses them.
ReplayHeader readHeaderAfterVersion(Reader& r, std::string gameVersion) {
  ReplayHeader h;
  h.gameVersion = std::move(gameVersion);
  h.seed = r.u64();
  h.scene = r.text(256, "the scene name");
  h.deployment = r.u64();
  h.screenWidth = screenSide(r);
  h.screenHeight = screenSide(r);
  h.safeArea = readSafeArea(r);
  // 9 is the size of the smallest entry: an empty key takes 4 bytes for its length, the kind 1,
  // and a number or an empty text 4.
  const size_t entries = r.count(limits::kStoreEntries, 9, "stored settings");
  for (size_t i = 0; i < entries; ++i) {
    std::string key = r.text(limits::kText, "a setting's key");
    const uint8_t kind = r.u8();
    if (kind == 0)
      h.store[std::move(key)] = r.i32();
    else if (kind == 1)
      h.store[std::move(key)] = r.text(limits::kText, "a setting's text");
    else
      throw ReplayError("a setting of no known type");
  }
  return h;
}

void writeFrame(Writer& w, const ReplayFrame& f) {
  w.u8(kFrame);
  w.f64(f.dt);
  w.u32(static_cast<uint32_t>(f.events.size()));
  for (const InputEvent& e : f.events) writeEvent(w, e);
  w.u8(static_cast<uint8_t>((f.sticks ? kSticks : 0) | (f.screen ? kScreen : 0) |
                            (f.safeArea ? kSafeArea : 0)));
  if (f.sticks) {
    writeVec(w, f.sticks->first);
    writeVec(w, f.sticks->second);
  }
  if (f.screen) {
    w.i32(f.screen->first);
    w.i32(f.screen->second);
  }
  if (f.safeArea) writeSafeArea(w, *f.safeArea);
  w.u32(static_cast<uint32_t>(f.axes.size()));
  for (const auto& [name, value] : f.axes) {
    w.text(name);
    w.f32(value);
  }
  w.u32(static_cast<uint32_t>(f.hostReplies.size()));
  for (const HostMessage& m : f.hostReplies) {
    w.text(m.object);
    w.text(m.operation);
    w.text(m.text);
  }
}

ReplayFrame readFrame(Reader& r) {
  ReplayFrame f;
  f.dt = r.f64();
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(f.dt >= 0 && f.dt <= limits::kMaxStep)) throw ReplayError("a frame step out of range");
  // 23 is the smallest event: type 1, device 1, pointer 4, position 8, empty text 4, amount 4,
  // focus 1.
  const size_t events = r.count(limits::kEventsPerFrame, 23, "input events in a frame");
  f.events.reserve(events);
  for (size_t i = 0; i < events; ++i) f.events.push_back(readEvent(r));
  const uint8_t parts = r.u8();
  // The three known bits make 7, so a byte of 8 or more is refused: the fields of an unknown part
  // could not be skipped, and what follows would be misread.
  if (parts & ~(kSticks | kScreen | kSafeArea))
    throw ReplayError("a frame with parts of no known kind");
  if (parts & kSticks) {
    const Vec2 left = readVec(r, "a controller stick");
    f.sticks = std::pair{left, readVec(r, "a controller stick")};
  }
  if (parts & kScreen) {
    const int width = screenSide(r);
    f.screen = std::pair{width, screenSide(r)};
  }
  if (parts & kSafeArea) f.safeArea = readSafeArea(r);
  const size_t axes = r.count(limits::kAxesPerFrame, 8, "axes in a frame");
  for (size_t i = 0; i < axes; ++i) {
    // Read into a variable first, since the arguments of emplace_back may be evaluated in either
    // order and the name comes first in the file.
    std::string name = r.text(256, "an axis name");
    f.axes.emplace_back(std::move(name), finite(r, "an axis value"));
  }
  const size_t replies = r.count(limits::kRepliesPerFrame, 12, "host replies in a frame");
  for (size_t i = 0; i < replies; ++i) {
    HostMessage m;
    m.object = r.text(limits::kText, "a host reply's object");
    m.operation = r.text(limits::kText, "a host reply's operation");
    m.text = r.text(limits::kText, "a host reply's text");
    f.hostReplies.push_back(std::move(m));
  }
  return f;
}

void writeEnd(Writer& w, const ReplayEnd& end) {
  w.u8(kEnd);
  w.u64(end.stateHash);
  w.u8(end.stoppedOnError ? 1 : 0);
}

ReplayEnd readEnd(Reader& r) {
  ReplayEnd end;
  end.stateHash = r.u64();
  const uint8_t error = r.u8();
  if (error > 1) throw ReplayError("an end record that is neither normal nor an error");
  end.stoppedOnError = error == 1;
  return end;
}

}  // namespace engine::replay_records
