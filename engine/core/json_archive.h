// Archives over JSON values: the reader loads fields from data (or from a copy), the writer
// dumps them (for the driver and tests) or records them for a copy.
//
// Modes: Data (references as paths, Euler angles), Copy (references as ids remapped into the
// copy, exact quaternions). Engine-internal: only engine/ and app/ include it.
#pragma once

#ifndef ARENA_ENGINE_INTERNAL
#error "engine-internal header: game code reaches the engine through engine/api/ only"
#endif

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "archive.h"
#include "handle.h"

namespace engine {

class World;
class GameObject;
using Json = nlohmann::json;

enum class ArchiveMode { Data, Copy };

class JsonReader final : public Archive {
 public:
  // `where` names the file and object for error messages. `base` is the template root that
  // relative paths start from (empty: paths start at the scene roots).
  JsonReader(World& world, const Json& root, ArchiveMode mode, std::string where,
             ObjectRef base = {});
  // Copy mode: references to these ids go to their copies.
  void setRemap(const std::map<ObjectId, ObjectRef>* remap) { remap_ = remap; }
  // Only this top-level field is read.
  void only(const std::string& field) { only_ = field; }
  bool foundOnly() const { return foundOnly_; }
  // Top-level keys of the data that no field took (typing mistakes in data files).
  std::vector<std::string> unusedKeys(const std::set<std::string>& allowed) const;

  bool reading() const override { return true; }
  bool beginField(const char* name) override;
  void endField() override;
  void value(bool& v) override;
  void value(int32_t& v) override;
  void value(float& v) override;
  void value(double& v) override;
  void value(std::string& v) override;
  void value(Vec2& v) override;
  void value(Vec3& v) override;
  void value(Quat& v) override;
  void value(Color& v) override;
  void value(Color32& v) override;
  void enumValue(int32_t& v, const char* const* names, int count) override;
  void value(ObjectRef& v) override;
  void componentRef(ObjectRef& object, Component*& component,
                    bool (*accepts)(const Component*)) override;
  void value(TemplateRef& v) override;
  void value(Asset& v) override;
  size_t beginList(size_t size) override;
  void beginElement(size_t i) override;
  void endElement() override;
  void endList() override;
  void beginStruct() override;
  void endStruct() override;
  void outOfRange(double value, double low, double high, bool isLength) override;

  [[noreturn]] void fail(const std::string& problem) const;

 private:
  const Json& cur() const { return *stack_.back(); }
  std::vector<float> numbers(size_t minCount, size_t maxCount, const char* what);
  ObjectRef resolvePath(const std::string& path);

  World& world_;
  ArchiveMode mode_;
  std::string where_;
  ObjectRef base_;
  const std::map<ObjectId, ObjectRef>* remap_ = nullptr;
  std::vector<const Json*> stack_;
  std::vector<std::string> fieldPath_;
  std::set<std::string> usedTop_;
  std::string only_;
  bool foundOnly_ = false;
  int depth_ = 0;  // struct depth: 0 is the component itself
};

class JsonWriter final : public Archive {
 public:
  explicit JsonWriter(ArchiveMode mode) : mode_(mode) { stack_.push_back(&root_); }
  void only(const std::string& field) { only_ = field; }
  bool foundOnly() const { return foundOnly_; }
  Json& result() { return root_; }

  bool reading() const override { return false; }
  bool beginField(const char* name) override;
  void endField() override;
  void value(bool& v) override { cur() = v; }
  void value(int32_t& v) override { cur() = v; }
  void value(float& v) override { cur() = v; }
  void value(double& v) override { cur() = v; }
  void value(std::string& v) override;
  void value(Vec2& v) override { cur() = Json::array({v.x, v.y}); }
  void value(Vec3& v) override { cur() = Json::array({v.x, v.y, v.z}); }
  void value(Quat& v) override;
  void value(Color& v) override { cur() = Json::array({v.r, v.g, v.b, v.a}); }
  void value(Color32& v) override { cur() = Json::array({v.r, v.g, v.b, v.a}); }
  void enumValue(int32_t& v, const char* const* names, int count) override;
  void value(ObjectRef& v) override;
  void componentRef(ObjectRef& object, Component*& component,
                    bool (*accepts)(const Component*)) override;
  void value(TemplateRef& v) override;
  void value(Asset& v) override;
  size_t beginList(size_t size) override;
  void beginElement(size_t i) override;
  void endElement() override { stack_.pop_back(); }
  void endList() override {}
  void beginStruct() override;
  void endStruct() override { --depth_; }

 private:
  Json& cur() { return *stack_.back(); }
  ArchiveMode mode_;
  Json root_ = Json::object();
  std::vector<Json*> stack_;
  std::string only_;
  bool foundOnly_ = false;
  int depth_ = 0;
};

// Captures the reference held by one top-level field.
class RefCapture final : public Archive {
 public:
  explicit RefCapture(std::string field) : field_(std::move(field)) {}
  bool found = false;
  ObjectRef object;
  Component* component = nullptr;

  bool reading() const override { return false; }
  bool beginField(const char* name) override { return depth_ == 0 && name == field_; }
  void endField() override {}
  void value(bool&) override {}
  void value(int32_t&) override {}
  void value(float&) override {}
  void value(double&) override {}
  void value(std::string&) override {}
  void value(Vec2&) override {}
  void value(Vec3&) override {}
  void value(Quat&) override {}
  void value(Color&) override {}
  void value(Color32&) override {}
  void enumValue(int32_t&, const char* const*, int) override {}
  void value(ObjectRef& v) override {
    found = true;
    object = v;
  }
  void componentRef(ObjectRef& o, Component*& c, bool (*)(const Component*)) override {
    found = true;
    object = o;
    component = c;
  }
  void value(TemplateRef& v) override;
  void value(Asset&) override {}
  size_t beginList(size_t) override { return 0; }
  void beginElement(size_t) override {}
  void endElement() override {}
  void endList() override {}
  void beginStruct() override { ++depth_; }
  void endStruct() override { --depth_; }

 private:
  std::string field_;
  int depth_ = 0;
};

}  // namespace engine
