// Field lists. A component (or a plain struct) lists its fields once:
//
//   template <class A> void fields(A& a) { a("damage", damage); a("target", target); }
//
// and the same list loads it from data, copies it when a template is instantiated, and dumps it
// for the driver and for tests. Derived components call their base's `fields` first. A field's
// default is its member initialiser. The archive reads or writes one value at a time; compound
// values (lists, structs) are walked by the `serialize` overloads below.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "../math/quat.h"
#include "../math/vec.h"
#include "handle.h"

namespace engine {

class ComponentKind;
struct TemplateRef;
struct Asset;

// Names of an enumeration's values in order from 0, for data files that spell them out.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;
  static constexpr int count = 0;
};

class Archive {
 public:
  virtual ~Archive() = default;
  virtual bool reading() const = 0;

  template <class T>
  void operator()(const char* name, T& value);
  // A field whose value must lie within [low, high] (a list: its length; a Vec3: each axis).
  // Reading data, a value outside is refused with the field's name; copies and dumps take the
  // value as it is.
  template <class T, class B>
  void operator()(const char* name, T& value, B low, B high);
  // Called by a bounded field, inside it, after reading a value outside its range.
  virtual void outOfRange(double /*value*/, double /*low*/, double /*high*/, bool /*isLength*/) {}

  // A named field of the current struct; false means skip it (absent in the data, or not the
  // field being looked for).
  virtual bool beginField(const char* name) = 0;
  virtual void endField() = 0;

  virtual void value(bool& v) = 0;
  virtual void value(int32_t& v) = 0;
  virtual void value(float& v) = 0;
  virtual void value(double& v) = 0;
  virtual void value(std::string& v) = 0;
  virtual void value(Vec2& v) = 0;
  virtual void value(Vec3& v) = 0;
  virtual void value(Quat& v) = 0;
  virtual void value(Color& v) = 0;
  virtual void value(Color32& v) = 0;
  virtual void enumValue(int32_t& v, const char* const* names, int count) = 0;
  virtual void value(ObjectRef& v) = 0;
  // A component reference: the object plus the first of its components that `accepts` takes.
  virtual void componentRef(ObjectRef& object, Component*& component,
                            bool (*accepts)(const Component*)) = 0;
  virtual void value(TemplateRef& v) = 0;
  virtual void value(Asset& v) = 0;

  // Lists: beginList returns the element count (the data's when reading); each element is
  // framed by beginElement(i) / endElement().
  virtual size_t beginList(size_t size) = 0;
  virtual void beginElement(size_t i) = 0;
  virtual void endElement() = 0;
  virtual void endList() = 0;
  virtual void beginStruct() = 0;
  virtual void endStruct() = 0;
};

template <class T>
concept HasFields = requires(T& t, Archive& a) {
  t.fields(a);
};

inline void serialize(Archive& a, bool& v) { a.value(v); }
inline void serialize(Archive& a, int32_t& v) { a.value(v); }
inline void serialize(Archive& a, float& v) { a.value(v); }
inline void serialize(Archive& a, double& v) { a.value(v); }
inline void serialize(Archive& a, std::string& v) { a.value(v); }
inline void serialize(Archive& a, Vec2& v) { a.value(v); }
inline void serialize(Archive& a, Vec3& v) { a.value(v); }
inline void serialize(Archive& a, Quat& v) { a.value(v); }
inline void serialize(Archive& a, Color& v) { a.value(v); }
inline void serialize(Archive& a, Color32& v) { a.value(v); }
inline void serialize(Archive& a, ObjectRef& v) { a.value(v); }
void serialize(Archive& a, TemplateRef& v);
template <class T>
requires std::is_base_of_v<Asset, T>
void serialize(Archive& a, T& v) { a.value(static_cast<Asset&>(v)); }

template <class E>
requires std::is_enum_v<E>
void serialize(Archive& a, E& v) {
  int32_t raw = static_cast<int32_t>(v);
  a.enumValue(raw, EnumNames<E>::names, EnumNames<E>::count);
  if (a.reading()) v = static_cast<E>(raw);
}

template <class T>
void serialize(Archive& a, Ref<T>& v) {
  ObjectRef object = v.object();
  Component* component = v.rawPointer();
  a.componentRef(object, component,
                 [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  if (a.reading()) v = Ref<T>(component ? dynamic_cast<T*>(component) : nullptr);
}

template <HasFields T>
void serialize(Archive& a, T& v) {
  a.beginStruct();
  v.fields(a);
  a.endStruct();
}

template <class T>
void serialize(Archive& a, std::vector<T>& v) {
  size_t n = a.beginList(v.size());
  if (a.reading()) v.resize(n);
  for (size_t i = 0; i < n; ++i) {
    a.beginElement(i);
    serialize(a, v[i]);
    a.endElement();
  }
  a.endList();
}

template <class T, size_t N>
void serialize(Archive& a, std::array<T, N>& v) {
  size_t n = a.beginList(N);
  for (size_t i = 0; i < n && i < N; ++i) {
    a.beginElement(i);
    serialize(a, v[i]);
    a.endElement();
  }
  a.endList();
}

template <class T>
void Archive::operator()(const char* name, T& value) {
  if (beginField(name)) {
    serialize(*this, value);
    endField();
  }
}

template <class T, class B>
void Archive::operator()(const char* name, T& value, B low, B high) {
  if (!beginField(name)) return;
  serialize(*this, value);
  if (reading()) {
    const auto lo = static_cast<double>(low), hi = static_cast<double>(high);
    const auto check = [&](double v, bool isLength) {
      if (!(v >= lo && v <= hi)) outOfRange(v, lo, hi, isLength);
    };
    if constexpr (std::is_same_v<T, Vec3>) {
      check(value.x, false);
      check(value.y, false);
      check(value.z, false);
    } else if constexpr (requires { value.size(); }) {
      check(static_cast<double>(value.size()), true);
    } else {
      check(static_cast<double>(value), false);
    }
  }
  endField();
}

}  // namespace engine
