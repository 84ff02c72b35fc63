/*
 * Reaches the host activity through JNI for a method call or the read of a static String field.
 * Both entry points take the env from the binding, resolve the current activity and its class,
 * look an ID up in the caches, then make the JNI call and test for failure. The class lookup also
 * keeps the caches tied to one class, so it has to come before either ID lookup.
 */
#include "platform/jni/jni_host.h"

#include <utility>

namespace platform {

namespace {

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

}  // namespace

JniHost::JniHost(std::shared_ptr<const JniBinding> binding) : binding_(std::move(binding)) {}

JniHost::~JniHost() {
  if (!cachedClass_ || !binding_) return;
  if (JNIEnv* e = binding_->env()) e->DeleteGlobalRef(cachedClass_);
}

jobject JniHost::activity(JNIEnv* e, jclass* cls) {
  jobject current = e->GetStaticObjectField(binding_->playerClass(), binding_->activityField());
  if (jniFailed(e) || !current) return nullptr;
  // These two own the local references on every early return. On success std::exchange takes each
  // reference out and leaves null, so the destructors skip it and the caller becomes the owner.
  Local owner(e, current);
  Local type(e, e->GetObjectClass(current));
  if (jniFailed(e) || !type.ref) return nullptr;
  // GetObjectClass hands out a new local reference each time, so only IsSameObject can tell
  // whether the class is still the cached one; comparing the handles would not.
  if (!cachedClass_ || !e->IsSameObject(cachedClass_, type.ref)) {
    if (cachedClass_) e->DeleteGlobalRef(cachedClass_);
    cachedClass_ = static_cast<jclass>(e->NewGlobalRef(type.ref));
    // IDs belong to the class they were looked up in. They are dropped even when NewGlobalRef
    // gives null, and the next call then starts from an empty cache.
    methods_.clear();
    fields_.clear();
    if (!cachedClass_) return nullptr;
  }
  // A destroyed activity (Activity.isDestroyed) may still sit in the field.
  if (jmethodID destroyed = methodId(e, static_cast<jclass>(type.ref), "isDestroyed", "()Z")) {
    const jboolean gone = e->CallBooleanMethod(current, destroyed);
    if (jniFailed(e) || gone) return nullptr;
  }
  *cls = static_cast<jclass>(std::exchange(type.ref, nullptr));
  return std::exchange(owner.ref, nullptr);
}

jmethodID JniHost::methodId(JNIEnv* e, jclass cls, const std::string& name, const char* signature) {
  // A signature begins with "(", so overloads stay apart: "show" gives "show()V" without an
  // argument and "show(Ljava/lang/String;)V" with one.
  const std::string key = name + signature;
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;
  jmethodID id = e->GetMethodID(cls, name.c_str(), signature);
  // A failed lookup is stored as null too, so a missing method costs one lookup per class.
  if (jniFailed(e)) id = nullptr;
  methods_[key] = id;
  return id;
}

jfieldID JniHost::textField(JNIEnv* e, jclass cls, const std::string& name) {
  if (auto it = fields_.find(name); it != fields_.end()) return it->second;
  jfieldID id = e->GetStaticFieldID(cls, name.c_str(), "Ljava/lang/String;");
  if (jniFailed(e)) id = nullptr;
  fields_[name] = id;
  return id;
}

bool JniHost::call(const std::string& method, const std::string* arg) {
  JNIEnv* e = binding_ ? binding_->env() : nullptr;
  if (!e) return false;
  jclass type = nullptr;
  Local act(e, activity(e, &type));
  // Must follow act, whose initialiser fills in type; after a failure type is still null and
  // nothing is released.
  Local cls(e, type);
  if (!act.ref) return false;
  // A null arg selects the overload without parameters, while a pointer to an empty string still
  // selects the String one.
  jmethodID id = methodId(e, type, method, arg ? "(Ljava/lang/String;)V" : "()V");
  if (!id) return false;
  if (arg) {
    Local text(e, jniString(e, *arg));
    if (!text.ref) return false;
    e->CallVoidMethod(act.ref, id, static_cast<jstring>(text.ref));
  } else {
    e->CallVoidMethod(act.ref, id);
  }
  return !jniFailed(e);
}

std::optional<std::string> JniHost::staticText(const std::string& field) {
  JNIEnv* e = binding_ ? binding_->env() : nullptr;
  if (!e) return std::nullopt;
  jclass type = nullptr;
  Local act(e, activity(e, &type));
  Local cls(e, type);
  if (!act.ref) return std::nullopt;
  jfieldID id = textField(e, type, field);
  if (!id) return std::nullopt;
  Local value(e, e->GetStaticObjectField(type, id));
  if (jniFailed(e) || !value.ref) return std::nullopt;
  std::optional<std::string> text = jniText(e, static_cast<jstring>(value.ref));
  return text;
}

void JniHost::connect(std::shared_ptr<engine::HostInbox> inbox) { JniBinding::connect(inbox); }

}  // namespace platform
