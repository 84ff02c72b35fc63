// The game's library for a phone, libmain.so as SDL's Android activity expects it: the activity
// loads it, JNI_OnLoad resolves the host bridge on that Java thread (platform/jni), and SDL runs
// SDL_main on its own thread: the window's loop, full screen, opening on the menu. The same
// library is built on the desktop so that its entry points and the bridge's set-up are tested.
//
// SDL.h renames main to SDL_main (C linkage, exported) where SDL's platform calls it so: on
// Android, and in the desktop build of this library, which asks for it with SDL_MAIN_NEEDED.
#include <SDL.h>
#include <jni.h>

#include <memory>
#include <string>

#include "app/game/game_window.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"
#include "engine/services/host.h"
#include "platform/jni/jni_binding.h"
#include "platform/jni/jni_host.h"
#include "platform/sdl/rw_file_reader.h"
#include "platform/standin/desktop_setup.h"

namespace {

#ifdef __ANDROID__
// The content folder and the font are packed in the APK's assets (android/app/build.gradle).
constexpr const char* kContent = "content";
constexpr const char* kFont = "fonts/wqy-microhei.ttc";
#else
constexpr const char* kContent = ARENA_CONTENT_DIR;
constexpr const char* kFont = "";
#endif

// The host activity through the bridge JNI_OnLoad resolved; without it there is no host (every
// call fails, the store build stays VIVO). Error reports go to the platform's log (logcat).
void installPhoneHost(engine::World& world, bool) {
  world.log().setErrorSink([](const std::string& line) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
  });
  if (auto binding = platform::JniBinding::current())
    world.system<engine::Host>().setBackend(std::make_unique<platform::JniHost>(binding));
  standin::instantiateBridge(world);
}

// The display cutout's insets, as the activity last reported them, queued for the next frame.
void applySafeArea(engine::World& world) {
  if (auto insets = platform::JniBinding::takeSafeArea()) world.input().safeAreaChanged(*insets);
}

}  // namespace

int main(int, char**) {
  engine::setFileReader(&platform::readFileThroughSdl);
  WindowOptions o;
  o.fullscreen = true;
  o.content = kContent;
  o.fontFile = kFont;
  // The app's internal files folder on Android (private, removed with the app).
  if (char* pref = SDL_GetPrefPath("arena", "arena")) {
    o.store = pref;
    SDL_free(pref);
  }
  o.installHost = installPhoneHost;
  o.beforeFrame = applySafeArea;
  return runGameWindow(o);
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  return platform::JniBinding::onLoad(vm);
}
