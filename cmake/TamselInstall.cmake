# Installing as a Linux desktop program, and the Debian package made from the
# same rules (CPack):
#   bin/tamsel, bin/tamsel-sample, bin/tamsel-dev        the program and its tools
#   <libdir>/tamsel/libtamsel-windows.so                 the program's windows module
#   <libdir>/tamsel/libtamsel-web.so, ...               the modules a few windows load on first use
#                                                       (found from the executable's folder)
#   share/applications/org.tamsel.Tamsel.desktop        the desktop's menu entry
#   share/metainfo/org.tamsel.Tamsel.metainfo.xml       AppStream metadata
#   share/icons/hicolor/<n>x<n>/apps/org.tamsel.Tamsel.png  the icon (painted at build time)
#   share/man/man1/*.1.gz, share/doc/tamsel/            manual pages, copyright, changelog
include(GNUInstallDirs)

set(TAMSEL_APP_ID org.tamsel.Tamsel)
set(TAMSEL_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tamsel)
# The module's folder as the executable sees it, whatever the prefix.
file(RELATIVE_PATH _module_rel /${CMAKE_INSTALL_BINDIR} /${TAMSEL_MODULE_INSTALL_DIR})
target_compile_definitions(tamsel_platform PRIVATE TAMSEL_MODULE_RELATIVE_DIR="${_module_rel}")

install(TARGETS tamsel tamsel-sample tamsel-dev RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tamsel-windows)
  get_property(_modules GLOBAL PROPERTY TAMSEL_SERVICE_MODULES)
  install(TARGETS tamsel-windows ${_modules} LIBRARY DESTINATION ${TAMSEL_MODULE_INSTALL_DIR})
endif()

# The icon files, from the painting the windows show.
add_executable(tamsel-icon ${CMAKE_SOURCE_DIR}/tools/icon/main.cpp)
target_link_libraries(tamsel-icon PRIVATE tamsel_core)
set_target_properties(tamsel-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(_icons ${CMAKE_BINARY_DIR}/share/icons/hicolor)
add_custom_command(OUTPUT ${_icons}/256x256/apps/${TAMSEL_APP_ID}.png
  COMMAND tamsel-icon ${_icons}
  DEPENDS tamsel-icon
  COMMENT "Painting the program's icon files")
add_custom_target(tamsel_icons ALL DEPENDS ${_icons}/256x256/apps/${TAMSEL_APP_ID}.png)
install(DIRECTORY ${_icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${CMAKE_SOURCE_DIR}/data/${TAMSEL_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/share/metainfo/${TAMSEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/data/${TAMSEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/share/metainfo/${TAMSEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the package's documents, compressed as Debian keeps them.
set(_gz ${CMAKE_BINARY_DIR}/share/gz)
set(_gz_outputs)
foreach(_doc man/tamsel.1 man/tamsel-sample.1 man/tamsel-dev.1 changelog)
  get_filename_component(_name ${_doc} NAME)
  add_custom_command(OUTPUT ${_gz}/${_name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_gz}
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/data/${_doc} > ${_gz}/${_name}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${_doc})
  list(APPEND _gz_outputs ${_gz}/${_name}.gz)
endforeach()
add_custom_target(tamsel_docs ALL DEPENDS ${_gz_outputs})
install(FILES ${_gz}/tamsel.1.gz ${_gz}/tamsel-sample.1.gz ${_gz}/tamsel-dev.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The package's documents folder is named after the package, "tamsel".
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/tamsel)
install(FILES ${CMAKE_SOURCE_DIR}/data/copyright DESTINATION ${_docdir})
install(FILES ${_gz}/changelog.gz DESTINATION ${_docdir})

# The Debian package: cpack -G DEB in the build folder (scripts/package-deb.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tamsel developers")
set(CPACK_PACKAGE_CONTACT "Tamsel developers <developers@tamsel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-study player for a language course")
# The long description, below the summary line; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tamsel plays a language course page by page: page pictures with sounds,
dialogue lines on an audio bar, exercises with answer keys, voice
recording, pronunciation practice with speech recognition, role plays,
movies with subtitles, an English-to-Persian dictionary, notes and
progress reports. An author mode edits pages and packs content archives.

The tamsel-sample tool builds a sample course to try the program on.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads by name or starts at run time, beside the linked
# libraries: the libraries loaded when first used (speech engine, spelling,
# JPEG decoder), the speech models and dictionary, the media plugins, the sound
# server client, and the voices and tools the sample builder uses.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libpocketsphinx3, pocketsphinx-en-us, hunspell-en-us, libhunspell-1.7-0, libjpeg62-turbo, gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-ugly, gstreamer1.0-plugins-bad, pulseaudio | pipewire-pulse, espeak-ng, ffmpeg, sox, fonts-farsiweb, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
