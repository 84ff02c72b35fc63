// The JNI host bridge against a real JVM: a Java stand-in activity records every call and
// replies from a Java thread. Missing methods, a wrong signature, an exception thrown by the
// host, a missing activity and a missing player class all fail quietly and leave the JVM usable.
#include <gtest/gtest.h>

#include <jni.h>

#include "engine/core/world.h"
#include "match/gm.h"
#include "monetisation/ad_empty.h"
#include "platform/jni/jni_host.h"

namespace {

JavaVM* theVm() {
  // One JVM per process, for the whole run.
  static JavaVM* vm = [] {
    std::string path = std::string("-Djava.class.path=") + ARENA_JNI_CLASSES;
    JavaVMOption options[] = {{const_cast<char*>(path.c_str()), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
      return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  return vm;
}

JNIEnv* env() {
  void* e = nullptr;
  theVm()->GetEnv(&e, JNI_VERSION_1_8);
  return static_cast<JNIEnv*>(e);
}

void callStatic(const char* method) {
  JNIEnv* e = env();
  jclass c = e->FindClass("org/arena/test/StandInActivity");
  e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, method, "()V"));
  e->DeleteLocalRef(c);
}

std::string recorded() {
  JNIEnv* e = env();
  jclass c = e->FindClass("org/arena/test/StandInActivity");
  auto s = static_cast<jstring>(
      e->CallStaticObjectMethod(c, e->GetStaticMethodID(c, "recorded", "()Ljava/lang/String;")));
  const char* chars = e->GetStringUTFChars(s, nullptr);
  std::string out(chars);
  e->ReleaseStringUTFChars(s, chars);
  e->DeleteLocalRef(s);
  e->DeleteLocalRef(c);
  return out;
}

platform::JniHostConfig testConfig() {
  platform::JniHostConfig c;
  c.activityType = "Ljava/lang/Object;";  // no android.app.Activity on the desktop
  return c;
}

class JniHostTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(theVm(), nullptr) << "the JVM did not start";
    callStatic("install");
  }
  void TearDown() override { EXPECT_FALSE(env()->ExceptionCheck()); }
};

TEST_F(JniHostTest, CallsReachTheActivityAndTheStoreBuildIsRead) {
  platform::JniHost host(theVm(), testConfig());
  std::string before = recorded();
  EXPECT_TRUE(host.call("ADShowBanner", nullptr));
  EXPECT_EQ(recorded().substr(before.size()), before.empty() ? "ADShowBanner" : ",ADShowBanner");
  EXPECT_EQ(host.staticText("platformName"), "OPPO");
  EXPECT_EQ(host.staticText("noSuchField"), std::nullopt);
  EXPECT_EQ(host.staticText("notText"), std::nullopt);  // an int, not a String
}

TEST_F(JniHostTest, EveryFailureIsSwallowedAndTheNextCallWorks) {
  platform::JniHost host(theVm(), testConfig());
  std::string arg = "x";
  EXPECT_FALSE(host.call("NoSuchMethod", nullptr));
  EXPECT_FALSE(host.call("ADShowNative", nullptr));   // returns int: not the contract
  EXPECT_FALSE(host.call("ADShowBanner", &arg));      // takes no argument
  EXPECT_FALSE(host.call("ADShowChaPing", nullptr));  // the host throws
  EXPECT_FALSE(env()->ExceptionCheck());
  EXPECT_TRUE(host.call("ADShowBanner", nullptr));
  EXPECT_NE(recorded().find("ADShowChaPing"), std::string::npos);

  callStatic("uninstall");
  EXPECT_FALSE(host.call("ADShowBanner", nullptr));
  EXPECT_EQ(host.staticText("platformName"), std::nullopt);
  callStatic("install");

  platform::JniHostConfig wrong = testConfig();
  wrong.playerClass = "org/arena/player/NoSuchPlayer";
  platform::JniHost lost(theVm(), wrong);
  EXPECT_FALSE(lost.call("ADShowBanner", nullptr));
  EXPECT_EQ(lost.staticText("platformName"), std::nullopt);
}

TEST_F(JniHostTest, RewardedVideoEndToEndWithTheReplyFromAJavaThread) {
  engine::World world(std::string(ARENA_TEST_DIR) + "/monetisation/data");
  world.system<engine::Host>().setBackend(
      std::make_unique<platform::JniHost>(theVm(), testConfig()));
  world.loadSceneNow("Ads");
  world.step(0.02);
  AdEmpty* bridge = AdEmpty::Instance();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(AdEmpty::CurrentPlatform(), platformName::OPPO);
  bridge->AdTag = true;
  bridge->ShowRewardPanel("", [&] { world.findObjectOfType<GM>()->addMoney(500); });
  EXPECT_NE(recorded().find("ADShowReward:Reward"), std::string::npos);
  EXPECT_EQ(world.findObjectOfType<GM>()->Money(), 0);  // queued on the Java thread
  EXPECT_EQ(world.time().timeScale, 0);
  world.step(0.02);
  EXPECT_EQ(world.findObjectOfType<GM>()->Money(), 500);
  EXPECT_EQ(world.time().timeScale, 1);
}

}  // namespace
