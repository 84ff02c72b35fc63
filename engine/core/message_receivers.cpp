/*
 * Fills the per-kind answers on demand and empties them when the operations version moves.
 */
#include "engine/core/message_receivers.h"

namespace engine {

const Operation* MessageReceivers::Message::lookUp(const ComponentKind& kind) {
  const uint32_t n = kind.number();
  if (n >= byKind_.size()) byKind_.resize(n + 1, kUnknown());
  // A null answer is stored too, so a kind without the operation is searched once.
  return byKind_[n] = kind.findOperation(name_);
}

MessageReceivers::Message& MessageReceivers::message(std::string_view name) {
  if (const uint64_t now = ComponentKind::operationsVersion(); now != version_) {
    // Entries stay in the map, so references to them remain valid.
    for (auto& [key, m] : messages_) m.byKind_.clear();
    version_ = now;
  }
  auto it = messages_.find(name);
  if (it == messages_.end()) {
    it = messages_.emplace(std::string(name), Message{}).first;
    it->second.name_ = it->first;
  }
  return it->second;
}

}  // namespace engine
