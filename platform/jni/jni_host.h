// The host activity over JNI, as an Android host receives it. At every call the current
// activity is read from the player class's static field (it changes when the activity is
// recreated); its public void method is called by name with no argument or one
// java.lang.String, and every local reference is released. Method and field IDs of the
// activity's class are looked up once per class and kept.
//
// Every failure (no binding, no activity, a destroyed activity, no such method, a wrong
// signature, an exception thrown by the host) is swallowed: a pending Java exception is
// cleared and the call reports false. Text crosses as UTF-16 (platform/jni/utf16_text.h).
//
// Incoming messages arrive through the binding's natives (platform/jni/jni_binding.h);
// connect() points them at the host service's inbox.
#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <string>

#include "engine/services/host.h"
#include "platform/jni/jni_binding.h"

namespace platform {

class JniHost : public engine::HostBackend {
 public:
  explicit JniHost(std::shared_ptr<const JniBinding> binding);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  bool call(const std::string& method, const std::string* arg) override;
  std::optional<std::string> staticText(const std::string& field) override;
  void connect(std::shared_ptr<engine::HostInbox> inbox) override;

 private:
  // The current activity (a local reference), or null when there is none or it is destroyed;
  // `cls` gets its class (a local reference too) and the ID caches are made to follow it.
  jobject activity(JNIEnv* e, jclass* cls);
  jmethodID methodId(JNIEnv* e, jclass cls, const std::string& name, const char* signature);
  jfieldID textField(JNIEnv* e, jclass cls, const std::string& name);

  std::shared_ptr<const JniBinding> binding_;
  jclass cachedClass_ = nullptr;  // a global reference: the class the caches below belong to
  std::map<std::string, jmethodID> methods_;  // by name and signature; null: none
  std::map<std::string, jfieldID> fields_;    // static String fields; null: none
};

}  // namespace platform
