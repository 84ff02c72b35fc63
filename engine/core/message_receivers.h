// The operation each kind of component has for a message name, looked up once per kind and
// name and kept for the world's messages (GameObject::sendMessage, broadcastMessage): a
// message sent over a tree of many components then costs a table read per component instead
// of a look-up by name through each kind's bases.
//
// What is kept is what ComponentKind::findOperation answers; it is all forgotten whenever any
// kind gains or replaces an operation. One world's (a world keeps to one thread).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component.h"

namespace engine {

class MessageReceivers {
 public:
  // The answers kept for one message name, by kind number.
  class Message {
   public:
    // The operation `kind` (or its nearest base) has under this message's name, or null.
    const Operation* operationOf(const ComponentKind& kind) {
      const uint32_t n = kind.number();
      if (n < byKind_.size() && byKind_[n] != kUnknown()) return byKind_[n];
      return lookUp(kind);
    }

   private:
    friend class MessageReceivers;
    static const Operation* kUnknown() { return reinterpret_cast<const Operation*>(&kUnknownTag); }
    static inline const char kUnknownTag = 0;
    const Operation* lookUp(const ComponentKind& kind);
    std::string name_;
    std::vector<const Operation*> byKind_;
  };

  // The kept answers for `name`, emptied first when any kind's operations changed.
  Message& message(std::string_view name);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  std::unordered_map<std::string, Message, NameHash, std::equal_to<>> messages_;
  uint64_t version_ = 0;
};

}  // namespace engine
