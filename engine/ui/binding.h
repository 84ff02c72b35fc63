// A bound call: an operation by name on the first component of a given kind (or a kind derived
// from it) on a given object, or on every component of the object that has the operation when
// no kind is given, with an optional int or text argument. Used by buttons and input fields.
//
// The argument follows the operation: one without an argument is called as it is; one that
// takes an int needs an int binding; one that takes text gets the caller's text when there is
// one (an input field's text), else the binding's text. A mismatch, a removed target, an
// unknown kind or a missing operation skips the call silently.
#pragma once

#include <string>
#include <vector>

#include "../core/component.h"

namespace engine {

struct Binding {
  ObjectRef target;
  std::string component;  // kind name; empty means every component of the object that has it
  std::string operation;
  enum class ArgKind { None, Int, Text };
  ArgKind arg = ArgKind::None;
  int32_t intArg = 0;
  std::string textArg;

  template <class A>
  void fields(A& a) {
    a("target", target);
    a("component", component);
    a("operation", operation);
    a("arg", arg);
    a("int", intArg);
    a("text", textArg);
  }
  // Runs the call; false when nothing was called.
  bool invoke(const std::string* text = nullptr) const;
};

template <>
struct EnumNames<Binding::ArgKind> {
  static constexpr const char* names_[] = {"none", "int", "text"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 3;
};

bool invokeAll(const std::vector<Binding>& bindings, const std::string* text = nullptr);

}  // namespace engine
