// The JNI host bridge against a real JVM under -Xcheck:jni, in Android's situation: the host's
// classes come from a class loader of their own (not the system class path), so only a lookup
// made on a Java thread finds them. A Java stand-in activity records every call and replies
// from Java threads. Failures (missing methods, a wrong signature, an exception thrown by the
// host, no activity, a destroyed one, no player class) fail quietly and leave the JVM usable.
//
// The same program, started with --destroy-after-a-call, is the child of the DestroyJavaVM
// test: a JVM can be destroyed only once per process.
#include <gtest/gtest.h>
#include <jni.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "match/gm.h"
#include "monetisation/ad_empty.h"
#include "platform/jni/jni_host.h"
#include "platform/jni/utf16_text.h"

extern char** environ;

namespace {

using platform::JniBinding;

// -Xcheck:jni reports a missed exception check or a bad reference as a warning and goes on;
// CTest fails a test whose output has one (FAIL_REGULAR_EXPRESSION in tests/CMakeLists.txt).
JavaVM* createVm() {
  // The system class path holds none of the host's classes.
  std::string path = std::string("-Djava.class.path=") + ARENA_JNI_CLASSES + "/no-classes-here";
  JavaVMOption options[] = {{const_cast<char*>(path.c_str()), nullptr},
                            {const_cast<char*>("-Xrs"), nullptr},
                            {const_cast<char*>("-Xcheck:jni"), nullptr}};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 3;
  args.options = options;
  JavaVM* created = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  return created;
}

JNIEnv* envOf(JavaVM* vm) {
  void* e = nullptr;
  if (vm->GetEnv(&e, JNI_VERSION_1_8) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(e);
}

// Describes and clears a pending exception of the test's own JNI calls.
bool thrown(JNIEnv* e) {
  if (!e->ExceptionCheck()) return false;
  e->ExceptionDescribe();
  e->ExceptionClear();
  return true;
}

// The test's own local references live in one frame per helper call: the main thread has no
// native method whose return would free them.
struct Frame {
  JNIEnv* e;
  explicit Frame(JNIEnv* env) : e(env) { e->PushLocalFrame(32); }
  ~Frame() { e->PopLocalFrame(nullptr); }
};

// The host's classes as a phone's application loader holds them: a URLClassLoader over the
// compiled classes, whose parent is the platform loader.
struct HostClasses {
  jclass boot = nullptr, activity = nullptr, player = nullptr;
};

jclass loadWith(JNIEnv* e, jobject loader, const char* name) {
  Frame f(e);
  jclass loaderClass = e->GetObjectClass(loader);
  jmethodID loadClass =
      e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  jobject c = e->CallObjectMethod(loader, loadClass, e->NewStringUTF(name));
  if (thrown(e) || !c) return nullptr;
  return static_cast<jclass>(e->NewGlobalRef(c));
}

HostClasses loadHostClasses(JNIEnv* e) {
  Frame f(e);
  jclass file = e->FindClass("java/io/File");
  jobject dir = e->NewObject(file, e->GetMethodID(file, "<init>", "(Ljava/lang/String;)V"),
                             e->NewStringUTF(ARENA_JNI_CLASSES "/"));
  jobject uri = e->CallObjectMethod(dir, e->GetMethodID(file, "toURI", "()Ljava/net/URI;"));
  if (thrown(e)) return {};
  jclass uriClass = e->FindClass("java/net/URI");
  jobject url = e->CallObjectMethod(uri, e->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;"));
  if (thrown(e)) return {};
  jobjectArray urls = e->NewObjectArray(1, e->FindClass("java/net/URL"), url);
  jclass loaders = e->FindClass("java/lang/ClassLoader");
  jobject parent = e->CallStaticObjectMethod(
      loaders,
      e->GetStaticMethodID(loaders, "getPlatformClassLoader", "()Ljava/lang/ClassLoader;"));
  if (thrown(e)) return {};
  jclass urlLoader = e->FindClass("java/net/URLClassLoader");
  jobject loader = e->NewObject(
      urlLoader, e->GetMethodID(urlLoader, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"),
      urls, parent);
  if (thrown(e)) return {};
  return {loadWith(e, loader, "org.arena.test.Boot"),
          loadWith(e, loader, "org.arena.test.StandInActivity"),
          loadWith(e, loader, "org.arena.player.GamePlayer")};
}

platform::JniHostConfig testConfig() {
  platform::JniHostConfig c;
  c.activityType = "Ljava/lang/Object;";  // no android.app.Activity on the desktop
  return c;
}

// Boot.bind(), the Java thread's native: resolves the bridge there, as JNI_OnLoad does.
platform::JniHostConfig bindConfig = testConfig();
std::shared_ptr<const JniBinding> bound;

void JNICALL bindNative(JNIEnv* e, jclass) {
  JavaVM* vm = nullptr;
  e->GetJavaVM(&vm);
  bound = JniBinding::resolve(vm, e, bindConfig);
}

// Resolves with `config` from Java code of the host's loader.
std::shared_ptr<const JniBinding> bindFromJava(JNIEnv* e, const HostClasses& classes,
                                               const platform::JniHostConfig& config) {
  Frame f(e);
  static const JNINativeMethod natives[] = {
      {const_cast<char*>("bind"), const_cast<char*>("()V"), reinterpret_cast<void*>(&bindNative)}};
  if (e->RegisterNatives(classes.boot, natives, 1) != JNI_OK || thrown(e)) return nullptr;
  bindConfig = config;
  bound.reset();
  e->CallStaticVoidMethod(classes.boot, e->GetStaticMethodID(classes.boot, "bindFromJava", "()V"));
  if (thrown(e)) return nullptr;
  return bound;
}

struct Jvm {
  JavaVM* vm = nullptr;
  HostClasses classes;
  std::shared_ptr<const JniBinding> binding;
};

// One JVM per process, for the whole run.
Jvm& jvm() {
  static Jvm j = [] {
    Jvm made;
    made.vm = createVm();
    if (!made.vm) return made;
    JNIEnv* e = envOf(made.vm);
    made.classes = loadHostClasses(e);
    if (made.classes.boot) made.binding = bindFromJava(e, made.classes, testConfig());
    return made;
  }();
  return j;
}

JNIEnv* env() { return envOf(jvm().vm); }

void callStatic(const char* method, const char* signature = "()V", jint a = 0, jint b = 0) {
  JNIEnv* e = env();
  Frame f(e);
  jclass c = jvm().classes.activity;
  e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, method, signature), a, b);
  thrown(e);
}

std::u16string javaUnits(jstring s) {
  JNIEnv* e = env();
  std::u16string units(static_cast<size_t>(e->GetStringLength(s)), u'\0');
  e->GetStringRegion(s, 0, static_cast<jsize>(units.size()),
                     reinterpret_cast<jchar*>(units.data()));
  thrown(e);
  return units;
}

std::u16string staticText(const char* method) {
  JNIEnv* e = env();
  Frame f(e);
  jclass c = jvm().classes.activity;
  auto s = static_cast<jstring>(
      e->CallStaticObjectMethod(c, e->GetStaticMethodID(c, method, "()Ljava/lang/String;")));
  if (thrown(e) || !s) return {};
  return javaUnits(s);
}

std::string recorded() { return platform::utf8FromUtf16(staticText("recorded")); }

// Java's reply from a Java thread, the text given as UTF-16 units.
void replyFromJava(const std::string& operation, const std::u16string& text) {
  JNIEnv* e = env();
  Frame f(e);
  jclass c = jvm().classes.activity;
  jstring t =
      e->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  e->CallStaticVoidMethod(
      c, e->GetStaticMethodID(c, "replyFromThread", "(Ljava/lang/String;Ljava/lang/String;)V"),
      e->NewStringUTF(operation.c_str()), t);
  thrown(e);
}

bool repliersRunning() {
  JNIEnv* e = env();
  Frame f(e);
  jclass c = jvm().classes.activity;
  const jboolean running =
      e->CallStaticBooleanMethod(c, e->GetStaticMethodID(c, "repliersRunning", "()Z"));
  return !thrown(e) && running;
}

std::string bytes(const std::string& s) {
  std::string out;
  char hex[4];
  for (unsigned char c : s) {
    std::snprintf(hex, sizeof hex, "%02x ", c);
    out += hex;
  }
  return out;
}

// GetEnv as a thread sees it in its last moments: a key of the test whose destructor asks
// until the bridge's own destructor has run (glibc repeats destructor rounds while a key is
// set again, up to four).
pthread_key_t observerKey;
std::atomic<int> seenAtExit{-1};  // 1: detached, 0: still attached after every round

void observeExit(void* round) {
  void* e = nullptr;
  if (jvm().vm->GetEnv(&e, JNI_VERSION_1_8) == JNI_EDETACHED) {
    seenAtExit = 1;
    return;
  }
  const auto next = reinterpret_cast<intptr_t>(round) + 1;
  if (next <= 3)
    pthread_setspecific(observerKey, reinterpret_cast<void*>(next));
  else
    seenAtExit = 0;
}

// Runs one call on a fresh native thread, which then ends; what GetEnv said as it ended.
int callOnAThreadThatEnds(platform::JniHost& host) {
  static const bool made = pthread_key_create(&observerKey, observeExit) == 0;
  EXPECT_TRUE(made);
  seenAtExit = -1;
  bool called = false;
  std::thread([&] {
    called = host.call("ADShowBanner", nullptr);
    pthread_setspecific(observerKey, reinterpret_cast<void*>(intptr_t{1}));
  }).join();
  EXPECT_TRUE(called);
  return seenAtExit;
}

class JniHostTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(jvm().vm, nullptr) << "the JVM did not start";
    ASSERT_NE(jvm().classes.activity, nullptr) << "the host's classes did not load";
    ASSERT_NE(jvm().binding, nullptr) << "the bridge did not resolve from the Java thread";
    callStatic("install");
  }
  void TearDown() override { EXPECT_FALSE(env()->ExceptionCheck()); }
  platform::JniHost host{jvm().binding};
};

TEST_F(JniHostTest, ResolvedOnAJavaThreadTheBridgeWorksFromNativeThreads) {
  // The situation: a natively attached thread cannot find the host's classes by name.
  bool foundByName = true;
  std::thread([&] {
    JNIEnv* e = jvm().binding->env();
    ASSERT_NE(e, nullptr);
    jclass c = e->FindClass("org/arena/player/GamePlayer");
    foundByName = c != nullptr;
    e->ExceptionClear();
    if (c) e->DeleteLocalRef(c);
  }).join();
  EXPECT_FALSE(foundByName);

  std::string before = recorded();
  bool called = false;
  std::optional<std::string> build;
  std::thread([&] {
    called = host.call("ADShowBanner", nullptr);
    build = host.staticText("platformName");
  }).join();
  EXPECT_TRUE(called);
  EXPECT_EQ(build, "OPPO");
  EXPECT_EQ(recorded().substr(before.size()), before.empty() ? "ADShowBanner" : ",ADShowBanner");
  EXPECT_EQ(host.staticText("noSuchField"), std::nullopt);
  EXPECT_EQ(host.staticText("notText"), std::nullopt);  // an int, not a String
}

TEST_F(JniHostTest, EveryFailureIsSwallowedAndTheNextCallWorks) {
  std::string arg = "x";
  EXPECT_FALSE(host.call("NoSuchMethod", nullptr));
  EXPECT_FALSE(host.call("ADShowNative", nullptr));   // returns int: not the contract
  EXPECT_FALSE(host.call("ADShowBanner", &arg));      // takes no argument
  EXPECT_FALSE(host.call("ADShowChaPing", nullptr));  // the host throws
  EXPECT_FALSE(env()->ExceptionCheck());
  EXPECT_TRUE(host.call("ADShowBanner", nullptr));
  EXPECT_NE(recorded().find("ADShowChaPing"), std::string::npos);

  // The activity is fetched at every call: gone, destroyed, then back.
  callStatic("uninstall");
  EXPECT_FALSE(host.call("ADShowBanner", nullptr));
  EXPECT_EQ(host.staticText("platformName"), std::nullopt);
  callStatic("install");
  callStatic("destroy");
  EXPECT_FALSE(host.call("ADShowBanner", nullptr));
  EXPECT_EQ(host.staticText("platformName"), std::nullopt);
  callStatic("install");
  EXPECT_TRUE(host.call("ADShowBanner", nullptr));

  // No player class, or no binding at all: every call fails.
  platform::JniHostConfig wrong = testConfig();
  wrong.playerClass = "org/arena/player/NoSuchPlayer";
  EXPECT_EQ(bindFromJava(env(), jvm().classes, wrong), nullptr);
  wrong = testConfig();
  wrong.activityType = "Landroid/app/Activity;";  // the field has another type here
  EXPECT_EQ(bindFromJava(env(), jvm().classes, wrong), nullptr);
  platform::JniHost unbound(nullptr);
  EXPECT_FALSE(unbound.call("ADShowBanner", nullptr));
  EXPECT_EQ(unbound.staticText("platformName"), std::nullopt);
}

TEST_F(JniHostTest, TextCrossesByteExactBothWays) {
  auto inbox = std::make_shared<engine::HostInbox>();
  host.connect(inbox);
  struct Case {
    const char* what;
    std::string game;     // UTF-8 the game sends, or receives
    std::u16string java;  // UTF-16 Java receives, or sends
    bool bothWays;        // the reverse gives back the same bytes
  };
  const Case cases[] = {
      {"emoji", "Reward\xF0\x9F\x98\x80", u"Reward\U0001F600", true},
      {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},
      {"Chinese and Cyrillic", "奖励 Награда", u"奖励 Награда", true},
      {"empty", "", u"", true},
      // From the game, ill-formed UTF-8 (here a surrogate written as UTF-8) is replaced per
      // byte, never cut; from Java, a lone surrogate becomes one U+FFFD.
      {"invalid UTF-8 from the game", "x\xED\xA0\xBDy", u"x\uFFFD\uFFFD\uFFFDy", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(host.call("Echo", &c.game));
    EXPECT_EQ(staticText("lastText"), c.java);
    if (!c.bothWays) continue;
    replyFromJava("Echo", c.java);
    auto got = inbox->take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(bytes(got[0].text), bytes(c.game));
    EXPECT_EQ(got[0].operation, "Echo");
  }
  const std::u16string lone[] = {std::u16string(u"a") + char16_t(0xD83D) + u"b",
                                 std::u16string(u"a") + char16_t(0xDE00),
                                 std::u16string(1, char16_t(0xDE00)) + char16_t(0xD83D)};
  const std::string replaced[] = {
      "a\xEF\xBF\xBD"
      "b",
      "a\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    replyFromJava("Echo", lone[i]);
    auto got = inbox->take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(bytes(got[0].text), bytes(replaced[i]));
  }
  host.connect(nullptr);
}

TEST_F(JniHostTest, AThreadTheBridgeAttachedIsDetachedWhenItEnds) {
  EXPECT_EQ(callOnAThreadThatEnds(host), 1);
  // A Java thread (this one, which made the VM) is never detached by the bridge.
  EXPECT_TRUE(host.call("ADShowBanner", nullptr));
  EXPECT_NE(env(), nullptr);
}

TEST_F(JniHostTest, DestroyJavaVmReturnsAfterACallingThreadEnded) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char self[] = "/proc/self/exe";
  char flag[] = "--destroy-after-a-call";
  char* argv[] = {self, flag, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  // A hang is the fault: the child is given a minute, then stopped.
  std::string said;
  pollfd p{out[0], POLLIN, 0};
  while (said.find("returned") == std::string::npos && poll(&p, 1, 60'000) == 1) {
    char buf[256];
    const ssize_t got = read(out[0], buf, sizeof buf);
    if (got <= 0) break;
    said.append(buf, static_cast<size_t>(got));
  }
  close(out[0]);
  const bool returned = said.find("returned") != std::string::npos;
  if (!returned) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(returned) << "DestroyJavaVM did not return; the child said: " << said;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
}

TEST_F(JniHostTest, SafeAreaFromAJavaThreadIsTakenOnce) {
  JniBinding::takeSafeArea();
  callStatic("safeAreaFromThread", "(IIII)V", 0, 0);
  EXPECT_EQ(JniBinding::takeSafeArea(), (engine::SafeArea{0, 0, 0, 0}));
  EXPECT_EQ(JniBinding::takeSafeArea(), std::nullopt);
  JNIEnv* e = env();
  {
    Frame f(e);
    jclass c = jvm().classes.activity;
    e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "safeAreaFromThread", "(IIII)V"), 96, 0, 48,
                            12);
    thrown(e);
  }
  EXPECT_EQ(JniBinding::takeSafeArea(), (engine::SafeArea{96, 0, 48, 12}));
}

TEST_F(JniHostTest, RewardedVideoEndToEndWithTheReplyFromAJavaThread) {
  engine::World world(std::string(ARENA_TEST_DIR) + "/monetisation/data");
  world.system<engine::Host>().setBackend(std::make_unique<platform::JniHost>(jvm().binding));
  world.loadSceneNow("Ads");
  world.step(0.02);
  AdEmpty* bridge = AdEmpty::Instance(world);
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(AdEmpty::CurrentPlatform(world), platformName::OPPO);
  bridge->AdTag = true;
  bridge->ShowRewardPanel("", [&] { world.findObjectOfType<GM>()->addMoney(500); });
  EXPECT_NE(recorded().find("ADShowReward:Reward"), std::string::npos);
  EXPECT_EQ(world.findObjectOfType<GM>()->Money(), 0);  // queued on the Java thread
  EXPECT_EQ(world.time().timeScale, 0);
  world.step(0.02);
  EXPECT_EQ(world.findObjectOfType<GM>()->Money(), 500);
  EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(JniHostTest, ThirtyTwoJavaThreadsReplyWhileFramesRun) {
  engine::World world(std::string(ARENA_TEST_DIR) + "/monetisation/data");
  world.system<engine::Host>().setBackend(std::make_unique<platform::JniHost>(jvm().binding));
  world.loadSceneNow("Ads");
  world.step(0.02);
  std::multiset<std::string> delivered;
  world.system<engine::Host>().setDeliveryTap(
      [&](const engine::HostMessage& m) { delivered.insert(m.text); });

  // 32 threads of 8 replies each never pass the queue's bound, however the frames fall.
  callStatic("startRepliers", "(II)V", 32, 8);
  int frames = 0;
  while (repliersRunning()) {
    world.step(0.02);
    ++frames;
  }
  callStatic("joinRepliers");
  world.step(0.02);
  EXPECT_EQ(delivered.size(), 32u * 8u) << "after " << frames << " frames";
  for (int t = 0; t < 32; ++t)
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(delivered.count("fail " + std::to_string(t) + "." + std::to_string(i) +
                                " \xF0\x9F\x98\x80"),
                1u);
  EXPECT_EQ(world.time().timeScale, 1);

  // With no frame taking them, what is beyond the bound is dropped where it arrives.
  delivered.clear();
  callStatic("startRepliers", "(II)V", 32, 16);
  callStatic("joinRepliers");
  world.step(0.02);
  EXPECT_EQ(delivered.size(), engine::HostInbox::kMaxQueued);
}

// The child of DestroyJavaVmReturnsAfterACallingThreadEnded: a thread calls the host and ends,
// then the VM is destroyed; "returned" is printed when DestroyJavaVM has come back.
int destroyAfterACall() {
  Jvm& j = jvm();
  if (!j.binding) return 2;
  callStatic("install");
  int seen = 0;
  {
    platform::JniHost host(j.binding);
    seen = callOnAThreadThatEnds(host);
  }
  std::printf("thread ended, %s\n", seen == 1 ? "detached" : "still attached");
  std::fflush(stdout);
  if (j.vm->DestroyJavaVM() != JNI_OK) return 3;
  std::printf("returned\n");
  std::fflush(stdout);
  return seen == 1 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--destroy-after-a-call") == 0) return destroyAfterACall();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
