# utf8proc (Debian's libutf8proc-dev): decoding, character widths, categories and grapheme
# breaks. Found by its header and library, so the cross-builds that switch pkg-config off find
# it too.
#
# Imported target: Utf8proc::Utf8proc
# Variables: Utf8proc_FOUND, Utf8proc_INCLUDE_DIRS, Utf8proc_LIBRARIES.
find_path(Utf8proc_INCLUDE_DIR utf8proc.h)
find_library(Utf8proc_LIBRARY utf8proc)
mark_as_advanced(Utf8proc_INCLUDE_DIR Utf8proc_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Utf8proc REQUIRED_VARS Utf8proc_INCLUDE_DIR Utf8proc_LIBRARY)

if(Utf8proc_FOUND)
  set(Utf8proc_INCLUDE_DIRS "${Utf8proc_INCLUDE_DIR}")
  set(Utf8proc_LIBRARIES "${Utf8proc_LIBRARY}")
  if(NOT TARGET Utf8proc::Utf8proc)
    add_library(Utf8proc::Utf8proc UNKNOWN IMPORTED)
    set_target_properties(Utf8proc::Utf8proc PROPERTIES
      IMPORTED_LOCATION "${Utf8proc_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${Utf8proc_INCLUDE_DIR}")
  endif()
endif()
