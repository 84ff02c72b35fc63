/*
 * Connects the game to its host in both directions. Outgoing calls go to the installed backend,
 * and a missing backend or an exception becomes false or an empty result. Incoming messages wait
 * in a locked queue shared with the backend until deliver() hands them to scene objects.
 */
#include "engine/services/host.h"

#include "engine/core/game_object.h"

namespace engine {

bool HostInbox::post(HostMessage message) {
  if (message.text.size() > kMaxText || message.object.size() > kMaxText ||
      message.operation.size() > kMaxText)
    return false;
  std::lock_guard lock(mutex_);
  if (queue_.size() >= kMaxQueued) return false;
  queue_.push_back(std::move(message));
  return true;
}

std::vector<HostMessage> HostInbox::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(queue_, {});
}

Host::Host(World& world) : world_(world), inbox_(std::make_shared<HostInbox>()) {}

Host::~Host() = default;

void Host::setBackend(std::unique_ptr<HostBackend> backend) {
  backend_ = std::move(backend);
  if (backend_) backend_->connect(inbox_);
}

bool Host::invoke(const std::string& method, const std::string* arg) {
  if (!backend_) return false;
  try {
    return backend_->call(method, arg);
  } catch (...) {
    return false;
  }
}

bool Host::call(const std::string& method) { return invoke(method, nullptr); }
bool Host::call(const std::string& method, const std::string& arg) { return invoke(method, &arg); }

std::optional<std::string> Host::readStaticText(const std::string& field) {
  if (!backend_) return std::nullopt;
  try {
    return backend_->staticText(field);
  } catch (...) {
    return std::nullopt;
  }
}

void Host::deliver() {
  // take() empties the queue before the first message runs, so the lock is not held here and a
  // message posted during delivery waits for the next deliver().
  for (HostMessage& m : inbox_->take()) {
    if (tap_) tap_(m);
    if (ObjectRef target = world_.findByName(m.object))
      target->sendMessage(m.operation, Arg{std::move(m.text)});
  }
}

}  // namespace engine
