/*
 * Connects the Java player class with the game in both directions. resolve looks up the class and
 * field and registers the natives; onLoad keeps the result for current(). Incoming messages and
 * insets arrive through process-wide slots under one mutex, and env() supplies the JNI environment
 * that calls out of the game need on whichever thread they run.
 */
#include "platform/jni/jni_binding.h"

#include <pthread.h>

#include <mutex>
#include <utility>

#include "platform/jni/utf16_text.h"

namespace platform {

namespace {

// JNI natives and JNI_OnLoad carry no context, so what they reach is kept here, once per
// process, as the VM itself is.
struct Slots {
  // Guards the members below: Java threads write through the natives while the game connects,
  // takes and reads.
  std::mutex mutex;
  std::weak_ptr<engine::HostInbox> inbox;
  std::optional<engine::SafeArea> safeArea;
  std::shared_ptr<const JniBinding> current;
};

Slots& slots() {
  static Slots s;
  return s;
}

pthread_key_t attachedKey;
// Lets several threads call resolve while the key is created only once.
pthread_once_t attachedKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread the bridge attached ends; the value is the VM it was attached to.
void detachEndingThread(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }

void makeAttachedKey() { pthread_key_create(&attachedKey, detachEndingThread); }

void JNICALL sendMessage(JNIEnv* e, jclass, jstring object, jstring operation, jstring text) {
  std::optional<std::string> to = jniText(e, object), op = jniText(e, operation),
                             body = jniText(e, text);
  // A null Java string has become empty text by now, so this drops the message only when the VM
  // failed to deliver a string.
  if (!to || !op || !body) return;
  engine::HostMessage m{std::move(*to), std::move(*op), std::move(*body)};
  std::shared_ptr<engine::HostInbox> inbox;
  {
    // The lock covers only the copy of the pointer. Posting happens after it is released, so the
    // inbox never runs under this mutex, and the shared pointer keeps it alive meanwhile.
    std::lock_guard lock(slots().mutex);
    inbox = slots().inbox.lock();
  }
  if (inbox) inbox->post(std::move(m));
}

void JNICALL setSafeArea(JNIEnv*, jclass, jint left, jint top, jint right, jint bottom) {
  std::lock_guard lock(slots().mutex);
  // A newer report replaces one that has not been taken yet.
  slots().safeArea = engine::SafeArea{left, top, right, bottom};
}

bool registerNatives(JNIEnv* e, jclass player) {
  const JNINativeMethod messages[] = {
      {const_cast<char*>("sendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&sendMessage)}};
  if (e->RegisterNatives(player, messages, 1) != JNI_OK || jniFailed(e)) return false;
  // The safe area is the game's own addition: a host's player class may not declare it.
  e->GetStaticMethodID(player, "setSafeArea", "(IIII)V");
  // The lookup serves only as a probe: registering a native the class does not declare would raise
  // a Java error. Its absence still counts as success.
  if (jniFailed(e)) return true;
  const JNINativeMethod insets[] = {{const_cast<char*>("setSafeArea"), const_cast<char*>("(IIII)V"),
                                     reinterpret_cast<void*>(&setSafeArea)}};
  // A failure here is cleared and ignored, since the insets are optional.
  if (e->RegisterNatives(player, insets, 1) != JNI_OK) jniFailed(e);
  return true;
}

}  // namespace

jstring jniString(JNIEnv* e, const std::string& text) {
  const std::u16string units = utf16FromUtf8(text);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring s =
      e->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (jniFailed(e)) return nullptr;
  return s;
}

std::optional<std::string> jniText(JNIEnv* e, jstring s) {
  if (!s) return std::string();
  const jsize length = e->GetStringLength(s);
  if (jniFailed(e)) return std::nullopt;
  // Sized in UTF-16 units, not bytes; GetStringRegion copies into it, so there is no borrowed
  // buffer to release.
  std::u16string units(static_cast<size_t>(length), u'\0');
  e->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
  if (jniFailed(e)) return std::nullopt;
  return utf8FromUtf16(units);
}

std::shared_ptr<const JniBinding> JniBinding::resolve(JavaVM* vm, JNIEnv* e,
                                                      const JniHostConfig& config) {
  if (!vm || !e) return nullptr;
  // Must come before any env() call that attaches a thread, because that call stores its value
  // under this key.
  pthread_once(&attachedKeyOnce, makeAttachedKey);
  jclass local = e->FindClass(config.playerClass.c_str());
  if (jniFailed(e) || !local) return nullptr;
  jfieldID field =
      e->GetStaticFieldID(local, config.activityField.c_str(), config.activityType.c_str());
  if (jniFailed(e) || !field || !registerNatives(e, local)) {
    e->DeleteLocalRef(local);
    return nullptr;
  }
  // A local reference is valid only on this thread and until the native call returns; the global
  // one can be used from other threads later.
  auto global = static_cast<jclass>(e->NewGlobalRef(local));
  e->DeleteLocalRef(local);
  if (!global) return nullptr;
  return std::make_shared<const JniBinding>(vm, global, field);
}

jint JniBinding::onLoad(JavaVM* vm) {
  void* e = nullptr;
  if (vm->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  // Resolved before the lock is taken, so no class lookup runs while the mutex is held.
  auto binding = resolve(vm, static_cast<JNIEnv*>(e));
  std::lock_guard lock(slots().mutex);
  slots().current = std::move(binding);
  // Returned even when resolve gave null, so the library still loads and current() reports the
  // failure as null.
  return JNI_VERSION_1_6;
}

std::shared_ptr<const JniBinding> JniBinding::current() {
  std::lock_guard lock(slots().mutex);
  return slots().current;
}

void JniBinding::connect(const std::shared_ptr<engine::HostInbox>& inbox) {
  std::lock_guard lock(slots().mutex);
  slots().inbox = inbox;
}

std::optional<engine::SafeArea> JniBinding::takeSafeArea() {
  std::lock_guard lock(slots().mutex);
  // Empties the slot in the same locked step, so a report is handed out once.
  return std::exchange(slots().safeArea, std::nullopt);
}

JNIEnv* JniBinding::env() const {
  void* e = nullptr;
  const jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
  // A thread that is already attached is returned without setting the key, so threads owned by
  // Java are not detached by this code.
  if (got == JNI_OK) return static_cast<JNIEnv*>(e);
  // Only a detached thread is worth attaching; any other result means the VM gives no environment.
  if (got != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
#ifdef __ANDROID__
  // The NDK's jni.h types the out parameter as JNIEnv**, the JDK's as void**.
  if (vm_->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
    return nullptr;
#endif
  // The key's value is what its destructor detaches; a thread gets it once.
  pthread_setspecific(attachedKey, vm_);
  return attached;
}

}  // namespace platform
