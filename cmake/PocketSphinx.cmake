# PocketSphinx as an imported target built by hand: Debian's pocketsphinx.pc
# names an include folder that does not exist (…/include/sphinxbase), which an
# IMPORTED_TARGET from pkg-config would refuse. Keep only the folders that exist.
pkg_check_modules(POCKETSPHINX REQUIRED pocketsphinx)
pkg_get_variable(POCKETSPHINX_MODELDIR pocketsphinx modeldir)

set(_ps_includes "")
foreach(_dir IN LISTS POCKETSPHINX_INCLUDE_DIRS)
  if(IS_DIRECTORY "${_dir}")
    list(APPEND _ps_includes "${_dir}")
  endif()
endforeach()

add_library(Tamsel::PocketSphinx INTERFACE IMPORTED)
set_target_properties(Tamsel::PocketSphinx PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_ps_includes}"
  # The engine is loaded when speaking is first practised (dlopen): the
  # program links only its headers.
  INTERFACE_LINK_LIBRARIES "${CMAKE_DL_LIBS}"
  INTERFACE_COMPILE_DEFINITIONS "TAMSEL_POCKETSPHINX_MODELDIR=\"${POCKETSPHINX_MODELDIR}\"")
