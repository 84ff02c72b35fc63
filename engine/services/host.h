// The host activity: on a phone the game runs inside the publisher's application, whose
// current activity holds the advertising layer. This service is the game's only way to it.
//
// Outgoing (main thread):
// - call(method) / call(method, text): calls a public void method of the current activity by
//   name with no argument or one text. Every failure (no host, no activity, no such method, a
//   wrong signature, the host threw) is swallowed: the result is false and nothing is reported.
// - readStaticText(field): a static text field of the activity's class; empty when it cannot
//   be read for any reason.
//
// Incoming (any thread): the host names an object of the scene, one of its operations and a
// text (on a phone it calls from its own thread). post() only queues; the queue is delivered
// on the main thread during the next frame, before its per-frame handlers, oldest first, as a
// name-based message (GameObject::sendMessage) to the first active object of that name. A
// message to no such object is dropped. A message over kMaxText bytes, or beyond kMaxQueued
// waiting, is dropped where it arrives. An operation that takes no argument ignores the text.
//
// Without a backend there is no host: calls fail and fields read empty.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../core/world.h"

namespace engine {

struct HostMessage {
  std::string object;
  std::string operation;
  std::string text;
};

// The thread-safe queue between the host's thread and the main thread.
class HostInbox {
 public:
  static constexpr size_t kMaxText = 64 * 1024;
  static constexpr size_t kMaxQueued = 256;
  // False when the message was dropped.
  bool post(HostMessage message);
  std::vector<HostMessage> take();

 private:
  std::mutex mutex_;
  std::vector<HostMessage> queue_;
};

// What a platform implements (JNI on a phone, stand-ins on the desktop and in tests). Both
// operations may fail in any way, throwing included; the service turns that into "nothing".
class HostBackend {
 public:
  virtual ~HostBackend() = default;
  virtual bool call(const std::string& method, const std::string* arg) = 0;
  virtual std::optional<std::string> staticText(const std::string& field) = 0;
  // The queue the backend posts the host's messages to; called when the backend is installed.
  virtual void connect(std::shared_ptr<HostInbox> /*inbox*/) {}
};

class Host : public Service {
 public:
  explicit Host(World& world);
  ~Host() override;

  void setBackend(std::unique_ptr<HostBackend> backend);
  HostBackend* backend() const { return backend_.get(); }

  bool call(const std::string& method);
  bool call(const std::string& method, const std::string& arg);
  std::optional<std::string> readStaticText(const std::string& field);

  // Any thread.
  bool post(HostMessage message) { return inbox_->post(std::move(message)); }
  const std::shared_ptr<HostInbox>& inbox() const { return inbox_; }

  // Delivers the queued messages (the loop calls it each frame). The tap, when set, sees each
  // message just before it is delivered (a replay records the replies this way).
  void deliver();
  void setDeliveryTap(std::function<void(const HostMessage&)> tap) { tap_ = std::move(tap); }
  void frame(float) override { deliver(); }
  int order() const override { return -1000; }

 private:
  bool invoke(const std::string& method, const std::string* arg);
  World& world_;
  std::shared_ptr<HostInbox> inbox_;
  std::unique_ptr<HostBackend> backend_;
  std::function<void(const HostMessage&)> tap_;
};

}  // namespace engine
