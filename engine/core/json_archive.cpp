/*
 * Turns C++ values into JSON and back, one archive call per value. Reader and writer each hold a
 * stack of pointers into a JSON tree: opening a field or list element pushes a node, the value
 * calls work on the current node, and closing pops it, so opens and closes must pair up. In Copy
 * mode references travel as object ids and rotations as raw quaternions; otherwise objects are
 * named by path, rotations are Euler angles, and enumerations may be names. Input the reader
 * refuses ends in a DataError that names the place and the field.
 */
#include "engine/core/json_archive.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/assets.h"
#include "engine/core/behaviour_lookup.h"
#include "engine/core/data.h"
#include "engine/core/game_object.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {

// Declared beside the other serialize overloads; a template reference is one archive value.
void serialize(Archive& a, TemplateRef& v) { a.value(v); }

namespace {
const Json kNull;

std::string jsonText(const Json& j) { return jsonPreview(j, 60); }

// Null when the object is gone or has fewer components than the index asks for. In a copy, the
// target's components must therefore be attached before references to them are read.
Component* componentAt(GameObject* o, size_t index) {
  if (!o || index >= o->components().size()) return nullptr;
  return o->components()[index].get();
}

// A handle in a copy archive: [index, gen, world, worldGen] (the whole id, so a reference
// into another world stays one after the copy).
Json idJson(ObjectId id) { return Json::array({id.index, id.gen, id.world, id.worldGen}); }
// Reads the four numbers in the order idJson writes them; a component reference carries a fifth,
// its component index, which is read separately.
ObjectId idFrom(const Json& c) {
  return {c.at(0).get<uint32_t>(), c.at(1).get<uint32_t>(), c.at(2).get<uint16_t>(),
          c.at(3).get<uint16_t>()};
}

size_t indexOf(const GameObject& o, const Component* c) {
  for (size_t i = 0; i < o.components().size(); ++i)
    if (o.components()[i].get() == c) return i;
  return 0;
}
}  // namespace

// ---- reader ----

JsonReader::JsonReader(World& world, const Json& root, ArchiveMode mode, std::string where,
                       ObjectRef base)
    : world_(world), mode_(mode), where_(std::move(where)), base_(base) {
  // Only the address is kept, so the root must outlive the reader.
  stack_.push_back(&root);
}

// Always throws, and the value readers count on it: they go on to convert the node straight after
// a failed check. List indices are joined like names, so a bad speed in the third entry of items
// is reported as field "items.[2].speed".
void JsonReader::fail(const std::string& problem) const {
  std::string field;
  for (const auto& f : fieldPath_) field += (field.empty() ? "" : ".") + f;
  throw DataError(where_ + (field.empty() ? "" : ", field \"" + field + "\"") + ": " + problem);
}

// On false nothing has been pushed, so endField must not follow. When a single field is wanted,
// the filter applies at depth 0 only; fields inside nested structs are read as usual.
bool JsonReader::beginField(const char* name) {
  if (depth_ == 0 && !only_.empty()) {
    if (only_ != name) return false;
    foundOnly_ = true;
  }
  const Json& c = cur();
  if (!c.is_object()) return false;
  auto it = c.find(name);
  if (it == c.end()) return false;
  // A stack of one means the current node is the root, so only top-level keys are recorded for
  // unusedKeys. Unknown keys deeper down are not noticed.
  if (stack_.size() == 1) usedTop_.insert(name);
  stack_.push_back(&*it);
  fieldPath_.push_back(name);
  return true;
}

void JsonReader::endField() {
  stack_.pop_back();
  fieldPath_.pop_back();
}

std::vector<std::string> JsonReader::unusedKeys(const std::set<std::string>& allowed) const {
  std::vector<std::string> out;
  const Json& root = *stack_.front();
  if (!root.is_object()) return out;
  for (auto it = root.begin(); it != root.end(); ++it)
    if (!usedTop_.count(it.key()) && !allowed.count(it.key())) out.push_back(it.key());
  return out;
}

void JsonReader::value(bool& v) {
  const Json& c = cur();
  if (c.is_boolean())
    v = c.get<bool>();
  else if (c.is_number_integer() && (c.get<int64_t>() == 0 || c.get<int64_t>() == 1))
    v = c.get<int64_t>() == 1;
  else
    fail("expected true or false, got " + jsonText(c));
}

// Whole-valued floats are accepted: 3.0 reads as 3, while 3.5 is refused.
void JsonReader::value(int32_t& v) {
  const Json& c = cur();
  if (c.is_number_integer()) {
    // Unsigned numbers are compared as unsigned first. Read as int64_t, 18446744073709551615 would
    // become -1 and slip through the range check.
    if (c.is_number_unsigned() ? c.get<uint64_t>() > INT32_MAX
                               : (c.get<int64_t>() < INT32_MIN || c.get<int64_t>() > INT32_MAX))
      fail("integer out of the 32-bit range: " + jsonText(c));
    v = static_cast<int32_t>(c.get<int64_t>());
  } else if (c.is_number_float() && std::nearbyint(c.get<double>()) == c.get<double>() &&
             std::fabs(c.get<double>()) <= INT32_MAX) {
    v = static_cast<int32_t>(c.get<double>());
  } else {
    fail("expected an integer, got " + jsonText(c));
  }
}

void JsonReader::value(float& v) {
  const Json& c = cur();
  if (!c.is_number()) fail("expected a number, got " + jsonText(c));
  double d = c.get<double>();
  // Checked while still a double: 1e39 is finite there but beyond the largest float, so converting
  // it first would lose the chance to refuse it.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    fail("number out of range: " + jsonText(c));
  v = static_cast<float>(d);
}

void JsonReader::value(double& v) {
  const Json& c = cur();
  if (!c.is_number()) fail("expected a number, got " + jsonText(c));
  v = c.get<double>();
}

void JsonReader::value(std::string& v) {
  const Json& c = cur();
  if (!c.is_string()) fail("expected a text, got " + jsonText(c));
  v = c.get<std::string>();
}

// Reads a whole array of numbers whose length lies within the two counts. Callers index the result
// without checking, relying on minCount for the entries they always use and on size() for an
// optional last one.
std::vector<float> JsonReader::numbers(size_t minCount, size_t maxCount, const char* what) {
  const Json& c = cur();
  if (!c.is_array() || c.size() < minCount || c.size() > maxCount)
    fail(std::string("expected ") + what + ", got " + jsonText(c));
  std::vector<float> out;
  for (const Json& e : c) {
    if (!e.is_number()) fail(std::string("expected ") + what + ", got " + jsonText(c));
    double d = e.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      fail("number out of range: " + jsonText(c));
    out.push_back(static_cast<float>(d));
  }
  return out;
}

void JsonReader::value(Vec2& v) {
  auto n = numbers(2, 2, "[x, y]");
  v = {n[0], n[1]};
}

void JsonReader::value(Vec3& v) {
  auto n = numbers(3, 3, "[x, y, z]");
  v = {n[0], n[1], n[2]};
}

void JsonReader::value(Quat& v) {
  auto n = numbers(3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  // Three numbers are Euler angles, four a quaternion, which is normalized because hand-written
  // components need not have unit length.
  v = n.size() == 3 ? Quat::euler(n[0], n[1], n[2]) : normalize(Quat{n[0], n[1], n[2], n[3]});
}

void JsonReader::value(Color& v) {
  auto n = numbers(3, 4, "a colour [r, g, b] or [r, g, b, a]");
  v = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

void JsonReader::value(Color32& v) {
  auto n = numbers(3, 4, "a colour of 0..255 channels");
  // The check comes before the narrowing casts, which would otherwise quietly turn 12.5 into 12.
  for (float f : n)
    if (f < 0 || f > 255 || f != std::floor(f)) fail("colour channels are integers 0..255");
  v = {static_cast<unsigned char>(n[0]), static_cast<unsigned char>(n[1]),
       static_cast<unsigned char>(n[2]), static_cast<unsigned char>(n.size() == 4 ? n[3] : 255)};
}

// A name becomes its position in the list: with names Low and High, "High" reads as 1. Numbers are
// taken too, and with that list 2 is refused. Without names any 32-bit integer passes, but a text
// fails in value().
void JsonReader::enumValue(int32_t& v, const char* const* names, int count) {
  const Json& c = cur();
  if (c.is_string() && names) {
    std::string s = c.get<std::string>();
    for (int i = 0; i < count; ++i)
      if (s == names[i]) {
        v = i;
        return;
      }
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
    fail("\"" + s + "\" is not one of " + list);
  }
  value(v);
  if (names && (v < 0 || v >= count)) fail("enumeration value out of range: " + jsonText(c));
}

// With a live base the search stays at or below it, and a miss is an error even if the world has
// such a path. The whole world is searched only when the base is empty or its object is gone.
ObjectRef JsonReader::resolvePath(const std::string& path) {
  if (GameObject* b = base_.get()) {
    if (path == ".") return base_;
    ObjectRef r = b->find(path);
    if (r) return r;
  }
  if (!base_) {
    ObjectRef r = world_.findByPath(path);
    if (r) return r;
  }
  fail("no object at path \"" + path + "\"");
}

void JsonReader::value(ObjectRef& v) {
  const Json& c = cur();
  if (c.is_null()) {
    v = {};
    return;
  }
  if (mode_ == ArchiveMode::Copy) {
    ObjectId id = idFrom(c);
    // Ids of objects copied along are swapped for their copies; any other id is kept, so a
    // reference to something outside the copied tree still points at the original. The
    // default-made iterator only gives both branches one type and is never compared when there is
    // no map.
    auto it = remap_ ? remap_->find(id) : decltype(remap_->end()){};
    v = (remap_ && it != remap_->end()) ? it->second : ObjectRef(id);
    return;
  }
  if (!c.is_string()) fail("expected an object path, got " + jsonText(c));
  v = resolvePath(c.get<std::string>());
}

void JsonReader::componentRef(ObjectRef& object, Component*& component,
                              bool (*accepts)(const Component*)) {
  const Json& c = cur();
  object = {};
  component = nullptr;
  if (c.is_null()) return;
  if (mode_ == ArchiveMode::Copy) {
    ObjectId id = idFrom(c);
    size_t index = c.at(4).get<size_t>();
    auto it = remap_ ? remap_->find(id) : decltype(remap_->end()){};
    object = (remap_ && it != remap_->end()) ? it->second : ObjectRef(id);
    component = componentAt(object.get(), index);
    return;
  }
  if (!c.is_string()) fail("expected an object path, got " + jsonText(c));
  std::string path = c.get<std::string>();
  std::string kind;
  // An optional kind follows the last colon: "Panel/Button:Label" looks on Panel/Button for a
  // component of kind Label. Without it, the first component the caller accepts is taken.
  if (size_t colon = path.rfind(':'); colon != std::string::npos) {
    kind = path.substr(colon + 1);
    path = path.substr(0, colon);
  }
  object = resolvePath(path);
  for (const auto& comp : object->components()) {
    if (!accepts(comp.get())) continue;
    if (!kind.empty() && !isKind(*comp, kind)) continue;
    component = comp.get();
    return;
  }
  fail("the object at \"" + path + "\" has no component of the expected kind" +
       (kind.empty() ? "" : " " + kind));
}

void JsonReader::value(TemplateRef& v) {
  const Json& c = cur();
  if (c.is_null()) {
    v = {};
    return;
  }
  if (!c.is_string()) fail("expected a template name, got " + jsonText(c));
  std::string name = c.get<std::string>();
  // A copy takes whatever the lookup gives, even without a root; in data a name that leads to no
  // template is an error.
  if (mode_ == ArchiveMode::Copy) {
    v = world_.resources().loadTemplate(name);
    return;
  }
  v = world_.resources().requireTemplate(name);
  if (!v.root) fail("no template named \"" + name + "\"");
}

void JsonReader::value(Asset& v) {
  const Json& c = cur();
  if (c.is_null()) {
    v = {};
  } else if (c.is_string()) {
    v.name = c.get<std::string>();
  } else if (c.is_object() && c.contains("name") && c["name"].is_string()) {
    v.name = c["name"].get<std::string>();
    v.width = c.value("width", 0);
    v.height = c.value("height", 0);
  } else {
    fail("expected an asset name, got " + jsonText(c));
  }
}

size_t JsonReader::beginList(size_t) {
  const Json& c = cur();
  if (!c.is_array()) fail("expected a list, got " + jsonText(c));
  return c.size();
}

// The index must be below the size beginList returned, as this element access does no bounds
// check.
void JsonReader::beginElement(size_t i) {
  stack_.push_back(&cur()[i]);
  fieldPath_.push_back("[" + std::to_string(i) + "]");
}

void JsonReader::endElement() {
  stack_.pop_back();
  fieldPath_.pop_back();
}

void JsonReader::endList() {}

// Pushes nothing, since a struct lives in the node already opened for it. The depth it raises
// switches off the single-field filter for the fields inside.
void JsonReader::beginStruct() {
  if (!cur().is_object()) fail("expected an object, got " + jsonText(cur()));
  ++depth_;
}

void JsonReader::endStruct() { --depth_; }

// A value of 1.5 against 0..1 gives "must lie within 0..1, got 1.5"; for lists the value and
// bounds are entry counts.
void JsonReader::outOfRange(double value, double low, double high, bool isLength) {
  if (mode_ == ArchiveMode::Copy) return;  // a copy takes what the source holds
  char text[160];
  if (isLength)
    std::snprintf(text, sizeof text, "a list of %.0f to %.0f entries, got %.0f", low, high, value);
  else
    std::snprintf(text, sizeof text, "must lie within %g..%g, got %g", low, high, value);
  fail(text);
}

// ---- writer ----

bool JsonWriter::beginField(const char* name) {
  if (depth_ == 0 && !only_.empty()) {
    if (only_ != name) return false;
    foundOnly_ = true;
    return true;  // the field's value goes to the root
  }
  Json& c = cur();
  if (!c.is_object()) c = Json::object();
  stack_.push_back(&c[name]);
  return true;
}

void JsonWriter::endField() {
  // Must mirror the test in beginField, which pushed nothing in this case; popping here would
  // remove the root.
  if (depth_ == 0 && !only_.empty()) return;
  stack_.pop_back();
}

void JsonWriter::value(std::string& v) { cur() = v; }

void JsonWriter::value(Quat& v) {
  // All four components are kept so that a copy gets the same rotation, without the rounding of a
  // trip through Euler angles.
  if (mode_ == ArchiveMode::Copy) {
    cur() = Json::array({v.x, v.y, v.z, v.w});
  } else {
    Vec3 e = v.eulerAngles();
    cur() = Json::array({e.x, e.y, e.z});
  }
}

void JsonWriter::enumValue(int32_t& v, const char* const* names, int count) {
  if (mode_ == ArchiveMode::Data && names && v >= 0 && v < count)
    cur() = names[v];
  else
    cur() = v;
}

void JsonWriter::value(ObjectRef& v) {
  // Writes the id without resolving the handle, so a part of a copy still waiting to be made is
  // not made by this. Index 0 is the empty handle and becomes null.
  if (mode_ == ArchiveMode::Copy) {
    cur() = v.id().index ? idJson(v.id()) : Json();
    return;
  }
  GameObject* o = v.get();
  cur() = o ? Json(o->path()) : Json();
}

void JsonWriter::componentRef(ObjectRef& object, Component*& component,
                              bool (*)(const Component*)) {
  GameObject* o = object.get();
  if (mode_ == ArchiveMode::Copy) {
    if (!object.id().index || !component) {
      cur() = Json();
      return;
    }
    // The component's position is appended as a fifth number: [12, 3, 0, 1, 2] means the third
    // component of the object in slot 12.
    Json id = idJson(object.id());
    id.push_back(o ? indexOf(*o, component) : 0);
    cur() = std::move(id);
    return;
  }
  cur() = o && component ? Json(o->path()) : Json();
}

void JsonWriter::value(TemplateRef& v) { cur() = v.name.empty() ? Json() : Json(v.name); }

void JsonWriter::value(Asset& v) {
  if (v.name.empty())
    cur() = Json();
  else if (v.width || v.height)
    cur() = Json{{"name", v.name}, {"width", v.width}, {"height", v.height}};
  else
    cur() = v.name;
}

size_t JsonWriter::beginList(size_t size) {
  cur() = Json::array();
  // All entries are made up front because beginElement keeps pointers into the array; growing it
  // while an element is open could move the entries and leave those pointers dangling.
  for (size_t i = 0; i < size; ++i) cur().push_back(Json());
  return size;
}

void JsonWriter::beginElement(size_t i) { stack_.push_back(&cur()[i]); }

void JsonWriter::beginStruct() {
  if (!cur().is_object()) cur() = Json::object();
  ++depth_;
}

// Writes no JSON, only notes the reference. found is set even when the root is empty, which tells
// an empty template reference from a value that is not one; a later call replaces the earlier
// root.
void RefCapture::value(TemplateRef& v) {
  found = true;
  object = v.root;
}

}  // namespace engine
