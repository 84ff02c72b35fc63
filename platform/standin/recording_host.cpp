/*
 * Answers host calls and field reads from memory, and sends replies through an inbox it holds only
 * weakly.
 */
#include "platform/standin/recording_host.h"

namespace standin {

bool RecordingHost::call(const std::string& method, const std::string* arg) {
  std::lock_guard lock(mutex_);
  // Refused methods return before the log, so calls() lists accepted ones only.
  if (!plugged_ || (methods_ && !methods_->count(method))) return false;
  // A null argument becomes nullopt, distinct from an empty string.
  calls_.push_back({method, arg ? std::optional<std::string>(*arg) : std::nullopt});
  return true;
}

std::optional<std::string> RecordingHost::staticText(const std::string& field) {
  std::lock_guard lock(mutex_);
  if (!plugged_) return std::nullopt;
  // Counted even when the field is unset.
  ++fieldReads_;
  auto it = fields_.find(field);
  if (it == fields_.end()) return std::nullopt;
  return it->second;
}

bool RecordingHost::reply(const std::string& operation, const std::string& text) {
  auto inbox = inbox_.lock();
  return inbox && inbox->post({kReceiver, operation, text});
}

std::vector<HostCall> RecordingHost::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace standin
