// What the bridge to the host activity needs from Java, resolved once on a Java thread and kept
// for the life of the process.
//
// On Android a thread that native code attached sees only the system class loader, so FindClass
// of the game's player class fails there. The player class, its field `currentActivity` and the
// registration of its natives are therefore done once by resolve(), called on a Java thread:
// JNI_OnLoad of the game's library (its FindClass sees the loader that loaded the library), or
// a native method the activity calls first. The class is kept as a global reference.
//
// Natives registered on the player class (the host may call them from any Java thread):
//   static native void sendMessage(String object, String operation, String text)
//     queues a message for the connected host inbox (dropped when none is connected);
//   static native void setSafeArea(int left, int top, int right, int bottom)   (optional)
//     the display cutout's insets in pixels, taken by the game's loop with takeSafeArea().
//
// Threads: env() gives the calling thread's JNI environment, attaching a native thread when it
// has none; a thread attached here is detached when it ends (a pthread key's destructor), as
// ART aborts on a thread that exits attached and HotSpot's DestroyJavaVM waits for it.
#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/input.h"
#include "engine/services/host.h"

namespace platform {

struct JniHostConfig {
  std::string playerClass = "org/arena/player/GamePlayer";
  std::string activityField = "currentActivity";
  std::string activityType = "Landroid/app/Activity;";
};

class JniBinding {
 public:
  // Null when the player class or its activity field cannot be found from this thread, or the
  // natives cannot be registered (any pending Java exception is cleared).
  static std::shared_ptr<const JniBinding> resolve(JavaVM* vm, JNIEnv* env,
                                                   const JniHostConfig& config = {});
  // What JNI_OnLoad of the game's library does: resolves with the default configuration and
  // keeps the binding as current(). Returns the JNI version the library needs.
  static jint onLoad(JavaVM* vm);
  // The binding JNI_OnLoad made; null before it ran or when it failed.
  static std::shared_ptr<const JniBinding> current();

  // The inbox sendMessage posts to (held weakly: a message after it is gone is dropped).
  static void connect(const std::shared_ptr<engine::HostInbox>& inbox);
  // The insets setSafeArea last reported, once; nothing when none came since the last take.
  static std::optional<engine::SafeArea> takeSafeArea();

  JavaVM* vm() const { return vm_; }
  // The calling thread's environment, attached when needed; null when the VM refuses.
  JNIEnv* env() const;
  jclass playerClass() const { return playerClass_; }
  jfieldID activityField() const { return activityField_; }

  JniBinding(JavaVM* vm, jclass playerClass, jfieldID activityField)
      : vm_(vm), playerClass_(playerClass), activityField_(activityField) {}

 private:
  JavaVM* vm_;
  jclass playerClass_;  // a global reference, never released: the binding lives with the VM
  jfieldID activityField_;
};

// Text across JNI as UTF-16 (platform/jni/utf16_text.h), never JNI's modified UTF-8. Null or
// nothing (a pending exception cleared) when the VM fails; a null string reads as empty.
jstring jniString(JNIEnv* e, const std::string& text);
std::optional<std::string> jniText(JNIEnv* e, jstring s);

// Clears a pending Java exception; true when there was one.
inline bool jniFailed(JNIEnv* e) {
  if (!e->ExceptionCheck()) return false;
  e->ExceptionClear();
  return true;
}

}  // namespace platform
