// The host activity over JNI, as an Android host receives it: the current activity is the
// static field `currentActivity` of the game's player class; each call finds the activity,
// calls its public void method by name (no argument, or one java.lang.String), and releases
// every local reference. Every failure (no player class, no activity, no such method, a wrong
// signature, an exception thrown by the host) is swallowed: a pending Java exception is
// cleared and the call reports false.
//
// Incoming: the player class's static native method
//   sendMessage(String object, String operation, String text)
// is registered by connect(); the host may call it from any Java thread. It only queues the
// message; the engine delivers it on the main thread. A call arriving before connect() or
// after the host service is gone is dropped.
#pragma once

#include <jni.h>

#include <string>

#include "engine/services/host.h"

namespace platform {

struct JniHostConfig {
  std::string playerClass = "org/arena/player/GamePlayer";
  std::string activityField = "currentActivity";
  std::string activityType = "Landroid/app/Activity;";
};

class JniHost : public engine::HostBackend {
 public:
  JniHost(JavaVM* vm, JniHostConfig config = {});
  ~JniHost() override;
  bool call(const std::string& method, const std::string* arg) override;
  std::optional<std::string> staticText(const std::string& field) override;
  void connect(std::shared_ptr<engine::HostInbox> inbox) override;

 private:
  JNIEnv* env();
  // The current activity (a local reference) or null.
  jobject activity(JNIEnv* e);
  JavaVM* vm_;
  JniHostConfig config_;
};

}  // namespace platform
