# The host-activity bridge over JNI. Built where a JDK's JNI headers are found (or with the
# NDK, whose sysroot has jni.h); the engine and the game never need it.
if(ANDROID)
  file(GLOB PLATFORM_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/jni/*.cpp)
  add_library(platform_jni OBJECT ${PLATFORM_JNI_SOURCES})
  target_link_libraries(platform_jni PUBLIC engine)
  return()
endif()
# Debian's openjdk-17 has no default-java link unless default-jdk is installed: point at it.
if(NOT DEFINED ENV{JAVA_HOME})
  file(GLOB ARENA_JDKS /usr/lib/jvm/java-17-openjdk-*)
  if(ARENA_JDKS)
    list(GET ARENA_JDKS 0 ARENA_JDK)
    set(ENV{JAVA_HOME} ${ARENA_JDK})
  endif()
endif()
# Only the headers and the JVM library (for tests): a headless JDK has no AWT.
find_package(JNI QUIET COMPONENTS JVM)
if(JNI_FOUND)
  set(ARENA_JNI_INCLUDES ${JNI_INCLUDE_DIRS})
elseif(CMAKE_CROSSCOMPILING AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
  # A cross build has no JVM of its architecture; the bridge (in the game's library) needs only
  # the headers, which are the same for every Linux architecture.
  set(ARENA_JNI_INCLUDES $ENV{JAVA_HOME}/include $ENV{JAVA_HOME}/include/linux)
endif()
if(ARENA_JNI_INCLUDES)
  file(GLOB PLATFORM_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/jni/*.cpp)
  add_library(platform_jni OBJECT ${PLATFORM_JNI_SOURCES})
  target_include_directories(platform_jni PUBLIC ${ARENA_JNI_INCLUDES})
  target_link_libraries(platform_jni PUBLIC engine)
else()
  message(STATUS "JNI headers not found: the JNI host bridge (platform/jni) is not built")
endif()
