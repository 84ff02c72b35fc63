# The Android build: Gradle (android/app/build.gradle) runs this project's CMake through the
# NDK's toolchain for each ABI. SDL2, SDL2_ttf and Recast are built from the sources that
# scripts/android-sources unpacks into android/deps/, and nlohmann_json's headers are copied
# there from Debian's package; their targets are mapped to the names the desktop build finds.
set(ARENA_ANDROID_DEPS ${CMAKE_SOURCE_DIR}/android/deps)
foreach(dir SDL SDL_ttf recastnavigation nlohmann_json)
  if(NOT EXISTS ${ARENA_ANDROID_DEPS}/${dir})
    message(FATAL_ERROR "android/deps/${dir} is missing: run scripts/android-sources first "
                        "(docs/android.md)")
  endif()
endforeach()

# SDL2 as SDL's Android Java code loads it: libSDL2.so.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARENA_ANDROID_DEPS}/SDL ${CMAKE_BINARY_DIR}/deps/SDL)

# SDL2_ttf linked into libmain.so, with its own FreeType (HarfBuzz is not needed).
set(BUILD_SHARED_LIBS OFF)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARENA_ANDROID_DEPS}/SDL_ttf ${CMAKE_BINARY_DIR}/deps/SDL_ttf)

set(RECASTNAVIGATION_DEMO OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_TESTS OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_EXAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARENA_ANDROID_DEPS}/recastnavigation ${CMAKE_BINARY_DIR}/deps/recast)
add_library(Recast::Recast INTERFACE IMPORTED)
set_target_properties(Recast::Recast PROPERTIES INTERFACE_LINK_LIBRARIES
  "RecastNavigation::DetourCrowd;RecastNavigation::Detour;RecastNavigation::Recast")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  ${ARENA_ANDROID_DEPS}/nlohmann_json/include)
