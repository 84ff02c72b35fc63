#include "platform/jni/jni_host.h"

#include <mutex>

namespace platform {

namespace {

// The queue the player class's native sendMessage posts to. JNI natives carry no context, so
// the binding keeps this one slot; a weak handle, so a message after the world is gone drops.
std::mutex inboxMutex;
std::weak_ptr<engine::HostInbox> connectedInbox;

// Clears a pending Java exception; true when there was one.
bool failed(JNIEnv* e) {
  if (!e->ExceptionCheck()) return false;
  e->ExceptionClear();
  return true;
}

// A local reference released when it goes out of scope.
struct Local {
  JNIEnv* env;
  jobject ref;
  Local(JNIEnv* e, jobject r) : env(e), ref(r) {}
  ~Local() {
    if (ref) env->DeleteLocalRef(ref);
  }
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
};

std::string utf(JNIEnv* e, jstring s) {
  if (!s) return {};
  const char* chars = e->GetStringUTFChars(s, nullptr);
  if (!chars) {
    failed(e);
    return {};
  }
  std::string out(chars);
  e->ReleaseStringUTFChars(s, chars);
  return out;
}

void JNICALL sendMessage(JNIEnv* e, jclass, jstring object, jstring operation, jstring text) {
  engine::HostMessage m{utf(e, object), utf(e, operation), utf(e, text)};
  std::shared_ptr<engine::HostInbox> inbox;
  {
    std::lock_guard lock(inboxMutex);
    inbox = connectedInbox.lock();
  }
  if (inbox) inbox->post(std::move(m));
}

}  // namespace

JniHost::JniHost(JavaVM* vm, JniHostConfig config) : vm_(vm), config_(std::move(config)) {}

JniHost::~JniHost() = default;

JNIEnv* JniHost::env() {
  if (!vm_) return nullptr;
  void* e = nullptr;
  if (vm_->GetEnv(&e, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(e);
  // The game's main thread stays attached once it has called.
  JNIEnv* attached = nullptr;
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
    return nullptr;
  return attached;
}

jobject JniHost::activity(JNIEnv* e) {
  Local player(e, e->FindClass(config_.playerClass.c_str()));
  if (failed(e) || !player.ref) return nullptr;
  jfieldID field = e->GetStaticFieldID(static_cast<jclass>(player.ref),
                                       config_.activityField.c_str(), config_.activityType.c_str());
  if (failed(e) || !field) return nullptr;
  jobject current = e->GetStaticObjectField(static_cast<jclass>(player.ref), field);
  if (failed(e)) return nullptr;
  return current;
}

bool JniHost::call(const std::string& method, const std::string* arg) {
  JNIEnv* e = env();
  if (!e) return false;
  Local act(e, activity(e));
  if (!act.ref) return false;
  Local cls(e, e->GetObjectClass(act.ref));
  if (failed(e) || !cls.ref) return false;
  jmethodID id = e->GetMethodID(static_cast<jclass>(cls.ref), method.c_str(),
                                arg ? "(Ljava/lang/String;)V" : "()V");
  if (failed(e) || !id) return false;
  if (arg) {
    Local text(e, e->NewStringUTF(arg->c_str()));
    if (failed(e) || !text.ref) return false;
    e->CallVoidMethod(act.ref, id, static_cast<jstring>(text.ref));
  } else {
    e->CallVoidMethod(act.ref, id);
  }
  return !failed(e);
}

std::optional<std::string> JniHost::staticText(const std::string& field) {
  JNIEnv* e = env();
  if (!e) return std::nullopt;
  Local act(e, activity(e));
  if (!act.ref) return std::nullopt;
  Local cls(e, e->GetObjectClass(act.ref));
  if (failed(e) || !cls.ref) return std::nullopt;
  jfieldID id =
      e->GetStaticFieldID(static_cast<jclass>(cls.ref), field.c_str(), "Ljava/lang/String;");
  if (failed(e) || !id) return std::nullopt;
  Local value(e, e->GetStaticObjectField(static_cast<jclass>(cls.ref), id));
  if (failed(e) || !value.ref) return std::nullopt;
  std::string out = utf(e, static_cast<jstring>(value.ref));
  if (failed(e)) return std::nullopt;
  return out;
}

void JniHost::connect(std::shared_ptr<engine::HostInbox> inbox) {
  {
    std::lock_guard lock(inboxMutex);
    connectedInbox = inbox;
  }
  JNIEnv* e = env();
  if (!e) return;
  Local player(e, e->FindClass(config_.playerClass.c_str()));
  if (failed(e) || !player.ref) return;
  static const JNINativeMethod natives[] = {
      {const_cast<char*>("sendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&sendMessage)}};
  e->RegisterNatives(static_cast<jclass>(player.ref), natives, 1);
  failed(e);
}

}  // namespace platform
