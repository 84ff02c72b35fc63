// The values of a component's fields in visiting order, for copying one component onto another
// of the same kind without going through text: a CopyRecorder walks the source's field list and
// records every value, a CopyPlayer walks the copy's field list and hands them back in the same
// order. References to objects of the copied tree go to their copies; others are kept.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "archive.h"
#include "assets.h"

namespace engine {

class World;

// An object named by a field: a node of the copied tree (by its place in the copy plan, see
// engine/core/copy_plan.h) or, when `node` is kOutside, an object outside it, kept as it is.
struct CopiedObject {
  static constexpr uint32_t kOutside = UINT32_MAX;
  ObjectId id;  // index 0: no reference
  uint32_t node = kOutside;
};

struct CopiedComponentRef {
  CopiedObject object;  // id index 0: no reference
  size_t index = 0;     // among the object's components
};

// A template named by a field; a copy takes the template the resources hold under that name.
struct CopiedTemplate {
  std::string name;
};

using CopiedValue =
    std::variant<bool, int32_t, float, double, std::string, Vec2, Vec3, Quat, Color, Color32,
                 CopiedObject, CopiedComponentRef, CopiedTemplate, Asset, size_t>;
using CopyTape = std::vector<CopiedValue>;

class CopyRecorder final : public Archive {
 public:
  explicit CopyRecorder(CopyTape& tape) : tape_(tape) {}
  bool reading() const override { return false; }
  bool beginField(const char*) override { return true; }
  void endField() override {}
  void value(bool& v) override { tape_.emplace_back(v); }
  void value(int32_t& v) override { tape_.emplace_back(v); }
  void value(float& v) override { tape_.emplace_back(v); }
  void value(double& v) override { tape_.emplace_back(v); }
  void value(std::string& v) override { tape_.emplace_back(v); }
  void value(Vec2& v) override { tape_.emplace_back(v); }
  void value(Vec3& v) override { tape_.emplace_back(v); }
  void value(Quat& v) override { tape_.emplace_back(v); }
  void value(Color& v) override { tape_.emplace_back(v); }
  void value(Color32& v) override { tape_.emplace_back(v); }
  void enumValue(int32_t& v, const char* const*, int) override { tape_.emplace_back(v); }
  // Recorded as outside objects; the copy plan then names the nodes of its own tree.
  void value(ObjectRef& v) override { tape_.emplace_back(CopiedObject{v.id()}); }
  void componentRef(ObjectRef& object, Component*& component,
                    bool (*accepts)(const Component*)) override;
  // A template goes by name, so the copy holds the template the resources hold now.
  void value(TemplateRef& v) override { tape_.emplace_back(CopiedTemplate{v.name}); }
  void value(Asset& v) override { tape_.emplace_back(v); }
  size_t beginList(size_t size) override {
    tape_.emplace_back(size);
    return size;
  }
  void beginElement(size_t) override {}
  void endElement() override {}
  void endList() override {}
  void beginStruct() override {}
  void endStruct() override {}

 private:
  CopyTape& tape_;
};

class CopyPlayer final : public Archive {
 public:
  // `copies`: the copy's object for each node of the plan, as far as it is made.
  CopyPlayer(World& world, const CopyTape& tape, const std::vector<ObjectId>& copies)
      : world_(world), tape_(tape), copies_(copies) {}
  bool reading() const override { return true; }
  bool beginField(const char*) override { return true; }
  void endField() override {}
  void value(bool& v) override { v = next<bool>(); }
  void value(int32_t& v) override { v = next<int32_t>(); }
  void value(float& v) override { v = next<float>(); }
  void value(double& v) override { v = next<double>(); }
  void value(std::string& v) override { v = next<std::string>(); }
  void value(Vec2& v) override { v = next<Vec2>(); }
  void value(Vec3& v) override { v = next<Vec3>(); }
  void value(Quat& v) override { v = next<Quat>(); }
  void value(Color& v) override { v = next<Color>(); }
  void value(Color32& v) override { v = next<Color32>(); }
  void enumValue(int32_t& v, const char* const*, int) override { v = next<int32_t>(); }
  void value(ObjectRef& v) override { v = remapped(next<CopiedObject>()); }
  void componentRef(ObjectRef& object, Component*& component,
                    bool (*accepts)(const Component*)) override;
  void value(TemplateRef& v) override;
  void value(Asset& v) override { v = next<Asset>(); }
  size_t beginList(size_t) override { return next<size_t>(); }
  void beginElement(size_t) override {}
  void endElement() override {}
  void endList() override {}
  void beginStruct() override {}
  void endStruct() override {}

 private:
  // The recorded value of the kind the field list asks for; a mismatch (a field list whose
  // shape depends on something other than its values) is a fault in the component.
  template <class T>
  const T& next() {
    if (at_ >= tape_.size()) throw std::logic_error("copy: a field list read past its values");
    const T* v = std::get_if<T>(&tape_[at_++]);
    if (!v) throw std::logic_error("copy: a field list read a value of another type");
    return *v;
  }
  ObjectRef remapped(const CopiedObject& o) const;

  World& world_;
  const CopyTape& tape_;
  const std::vector<ObjectId>& copies_;
  size_t at_ = 0;
};

}  // namespace engine
