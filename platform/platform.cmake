# Desktop backends: SDL2 for the window, drawing, text, sound and input. Without SDL2 and
# SDL2_ttf the window is left out and the headless build goes on.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_TTF QUIET IMPORTED_TARGET SDL2_ttf)
endif()
if(NOT SDL2_FOUND OR NOT SDL2_TTF_FOUND)
  message(STATUS "SDL2 or SDL2_ttf not found: the window (arena) is not built")
  return()
endif()

file(GLOB PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
add_library(platform_sdl OBJECT ${PLATFORM_SDL_SOURCES})
target_link_libraries(platform_sdl PUBLIC engine PkgConfig::SDL2 PkgConfig::SDL2_TTF)

file(GLOB ARENA_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/game/*.cpp)
if(ARENA_WINDOW_SOURCES)
  add_executable(arena ${ARENA_WINDOW_SOURCES})
  target_link_libraries(arena PRIVATE platform_sdl platform_standin sim game engine)
endif()
if(TARGET arena)
  target_link_libraries(arena PRIVATE app_options)
endif()
