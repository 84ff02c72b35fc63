# Debian's librecast-dev ships headers and shared libraries but no CMake config.
#
# Imported targets:
#   Recast::Core         libRecast (mesh building)
#   Recast::Detour       libDetour (navigation mesh and queries)
#   Recast::DetourCrowd  libDetourCrowd (crowd movement; brings Recast::Detour)
#   Recast::Recast       all three
# Variables: Recast_FOUND, Recast_INCLUDE_DIRS, Recast_LIBRARIES.
find_path(Recast_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(Recast_LIBRARY Recast)
find_library(Detour_LIBRARY Detour)
find_library(DetourCrowd_LIBRARY DetourCrowd)
mark_as_advanced(Recast_INCLUDE_DIR Recast_LIBRARY Detour_LIBRARY DetourCrowd_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast
  REQUIRED_VARS Recast_INCLUDE_DIR Recast_LIBRARY Detour_LIBRARY DetourCrowd_LIBRARY)

if(Recast_FOUND)
  set(Recast_INCLUDE_DIRS "${Recast_INCLUDE_DIR}")
  set(Recast_LIBRARIES "${DetourCrowd_LIBRARY};${Detour_LIBRARY};${Recast_LIBRARY}")

  foreach(part Core Detour DetourCrowd)
    if(part STREQUAL "Core")
      set(lib "${Recast_LIBRARY}")
    else()
      set(lib "${${part}_LIBRARY}")
    endif()
    if(NOT TARGET Recast::${part})
      add_library(Recast::${part} UNKNOWN IMPORTED)
      set_target_properties(Recast::${part} PROPERTIES
        IMPORTED_LOCATION "${lib}"
        INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}")
      if(part STREQUAL "DetourCrowd")
        set_target_properties(Recast::DetourCrowd PROPERTIES INTERFACE_LINK_LIBRARIES Recast::Detour)
      endif()
    endif()
  endforeach()

  if(NOT TARGET Recast::Recast)
    add_library(Recast::Recast INTERFACE IMPORTED)
    set_target_properties(Recast::Recast PROPERTIES
      INTERFACE_LINK_LIBRARIES "Recast::DetourCrowd;Recast::Detour;Recast::Core")
  endif()
endif()
