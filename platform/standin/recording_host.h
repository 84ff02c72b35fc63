// A host activity for tests and the scenario driver: it records every call that reaches it,
// serves static text fields set beforehand, and replies like a phone's host would (from any
// thread, through the engine's inbox). Unplugged, it behaves as no host at all.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/host.h"

namespace standin {

struct HostCall {
  std::string method;
  std::optional<std::string> arg;
  bool operator==(const HostCall&) const = default;
};

class RecordingHost : public engine::HostBackend {
 public:
  // The object the host's replies are addressed to.
  static constexpr const char* kReceiver = "AdEmpty";

  bool call(const std::string& method, const std::string* arg) override;
  std::optional<std::string> staticText(const std::string& field) override;
  void connect(std::shared_ptr<engine::HostInbox> inbox) override { inbox_ = inbox; }

  void setField(const std::string& name, std::string value) { fields_[name] = std::move(value); }
  // false: no host (every call fails, nothing is recorded, fields read empty).
  void setPlugged(bool plugged) { plugged_ = plugged; }
  // The methods the activity has; until set, every name exists.
  void setMethods(std::set<std::string> methods) { methods_ = std::move(methods); }

  // The host's entry points toward the game (queued; any thread).
  bool reply(const std::string& operation, const std::string& text);
  bool rewardReply(const std::string& text) { return reply("ReceiveRewardFromAndroid", text); }

  std::vector<HostCall> calls() const;
  int fieldReads() const { return fieldReads_; }

 private:
  mutable std::mutex mutex_;
  std::vector<HostCall> calls_;
  std::map<std::string, std::string> fields_;
  std::optional<std::set<std::string>> methods_;
  bool plugged_ = true;
  int fieldReads_ = 0;
  std::weak_ptr<engine::HostInbox> inbox_;
};

}  // namespace standin
