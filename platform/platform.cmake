# Desktop backends: SDL2 for the window, drawing, text, sound and input, SDL2_image for PNG
# screenshots. Without SDL2, SDL2_ttf and SDL2_image the window is left out and the headless
# build goes on. On Android SDL2 and SDL2_ttf are built from their sources (cmake/android.cmake);
# the phone takes no screenshots, so it goes without SDL2_image.
if(ANDROID)
  set(ARENA_SDL_TARGETS SDL2::SDL2 SDL2_ttf)
else()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
    pkg_check_modules(SDL2_TTF QUIET IMPORTED_TARGET SDL2_ttf)
    pkg_check_modules(SDL2_IMAGE QUIET IMPORTED_TARGET SDL2_image)
  endif()
  if(NOT SDL2_FOUND OR NOT SDL2_TTF_FOUND OR NOT SDL2_IMAGE_FOUND)
    message(STATUS "SDL2, SDL2_ttf or SDL2_image not found: the window (arena) is not built")
    return()
  endif()
  set(ARENA_SDL_TARGETS PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE)
endif()

file(GLOB PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
add_library(platform_sdl OBJECT ${PLATFORM_SDL_SOURCES})
# Its files share helper names in anonymous namespaces: file by file in a unity build.
set_target_properties(platform_sdl PROPERTIES UNITY_BUILD OFF)
target_link_libraries(platform_sdl PUBLIC engine ${ARENA_SDL_TARGETS})
if(NOT ANDROID)
  target_compile_definitions(platform_sdl PRIVATE ARENA_SDL_IMAGE)
endif()

file(GLOB ARENA_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/game/*.cpp)
if(NOT ANDROID)
  add_executable(arena ${ARENA_WINDOW_SOURCES})
  target_link_libraries(arena PRIVATE platform_sdl platform_standin sim game engine app_options)
endif()

# The phone's game library: libmain.so exporting SDL_main and JNI_OnLoad, as SDL's Android
# activity loads it. Built on the desktop too (build/<preset>/libmain.so), where its entry
# points and the bridge's set-up are tested; the desktop's arena program stays as it is.
if(TARGET platform_jni AND NOT ARENA_SANITIZE)
  set(ARENA_LIBMAIN_SOURCES ${ARENA_WINDOW_SOURCES})
  list(FILTER ARENA_LIBMAIN_SOURCES EXCLUDE REGEX ".*/app/game/main\\.cpp$")
  add_library(main SHARED ${ARENA_LIBMAIN_SOURCES} ${CMAKE_SOURCE_DIR}/app/phone/phone_main.cpp)
  target_link_libraries(main PRIVATE platform_jni platform_sdl platform_standin sim game engine)
  if(NOT ANDROID)
    # Android's SDL_main.h renames main to SDL_main by itself; the desktop's is asked to.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/app/phone/phone_main.cpp PROPERTIES
      COMPILE_DEFINITIONS SDL_MAIN_NEEDED)
  endif()
  # Every other symbol stays inside (the JVM resolves JNI_OnLoad and SDL's code SDL_main).
  target_link_options(main PRIVATE
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/app/phone/libmain.map)
  set_target_properties(main PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/phone/libmain.map)
endif()
