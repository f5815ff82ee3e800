# The Debian package: what it installs under /usr and its control data.
# scripts/package.sh configures a release build, builds kalvera_package_files
# with the programs, and runs cpack; the version is the project's.
#
# The installed program knows itself by its place (platform/file_places.h):
# <prefix>/bin/kalvera with <prefix>/share/kalvera/sounds.dat.

set(KALVERA_APP_ID cz.kalvera.kalvera)
set(KALVERA_PACKAGE_MAINTAINER "Kalvera maintainers <maintainers@kalvera.cz>"
    CACHE STRING "The Maintainer of the Debian package and of its changelog")
set(KALVERA_SHARE share/kalvera)
# Orca looks for an application's script among its own package's modules
# (orca.scripts.apps.<name>), after the user's orca-scripts folder.
set(KALVERA_ORCA_SCRIPTS lib/python3/dist-packages/orca/scripts/apps)
set(KALVERA_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# The changelog's date: the time of the last commit when the build sets
# SOURCE_DATE_EPOCH (scripts/package.sh does), so that a build repeats.
string(TIMESTAMP KALVERA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
# The package is native (its version has no Debian revision): its changelog
# is changelog.gz.
configure_file(desktop/package/changelog.in ${KALVERA_PACKAGE_DIR}/changelog @ONLY)

# The menu entry: the program on the PATH, started wherever the desktop
# starts it, since it no longer reads its data from the working folder.
file(READ desktop/kalvera.desktop.in KALVERA_DESKTOP_ENTRY)
string(REGEX REPLACE "Path=@PATH@\n" "" KALVERA_DESKTOP_ENTRY "${KALVERA_DESKTOP_ENTRY}")
string(REPLACE "@EXEC@" "kalvera" KALVERA_DESKTOP_ENTRY "${KALVERA_DESKTOP_ENTRY}")
string(REPLACE "@ID@" "${KALVERA_APP_ID}" KALVERA_DESKTOP_ENTRY "${KALVERA_DESKTOP_ENTRY}")
file(WRITE ${KALVERA_PACKAGE_DIR}/${KALVERA_APP_ID}.desktop.new "${KALVERA_DESKTOP_ENTRY}")
configure_file(${KALVERA_PACKAGE_DIR}/${KALVERA_APP_ID}.desktop.new ${KALVERA_PACKAGE_DIR}/${KALVERA_APP_ID}.desktop
               COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS desktop/kalvera.desktop.in)

# Files made by the build: the icons, and the man pages and changelog
# compressed as Debian wants them (gzip -9, without name or time).
set(KALVERA_MAN_PAGES)
foreach(page kalvera kalvera-basic)
  set(VERSION ${PROJECT_VERSION})
  configure_file(docs/${page}.1 ${KALVERA_PACKAGE_DIR}/man/${page}.1 @ONLY)
  add_custom_command(
    OUTPUT ${KALVERA_PACKAGE_DIR}/man/${page}.1.gz
    COMMAND gzip -9nf -k ${KALVERA_PACKAGE_DIR}/man/${page}.1
    DEPENDS ${KALVERA_PACKAGE_DIR}/man/${page}.1
    VERBATIM)
  list(APPEND KALVERA_MAN_PAGES ${KALVERA_PACKAGE_DIR}/man/${page}.1.gz)
endforeach()
add_custom_command(
  OUTPUT ${KALVERA_PACKAGE_DIR}/changelog.gz
  COMMAND gzip -9nf -k ${KALVERA_PACKAGE_DIR}/changelog
  DEPENDS ${KALVERA_PACKAGE_DIR}/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${KALVERA_PACKAGE_DIR}/icons/256x256/apps/${KALVERA_APP_ID}.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KALVERA_PACKAGE_DIR}/icons
  COMMAND program_icons ${KALVERA_PACKAGE_DIR}/icons ${KALVERA_APP_ID}
  DEPENDS program_icons
  VERBATIM)
add_custom_target(kalvera_package_files
  DEPENDS ${KALVERA_MAN_PAGES} ${KALVERA_PACKAGE_DIR}/changelog.gz
          ${KALVERA_PACKAGE_DIR}/icons/256x256/apps/${KALVERA_APP_ID}.png wave_bank)

install(TARGETS kalvera kalvera-basic RUNTIME DESTINATION bin)
install(FILES ${KALVERA_RUN_DIR}/sounds.dat data/czech.kbt data/czech.kky data/english.kky data/slovak.kky
        DESTINATION ${KALVERA_SHARE})
install(DIRECTORY data/programs/ DESTINATION ${KALVERA_SHARE}/programs FILES_MATCHING PATTERN "*.bas")
install(FILES ${KALVERA_PACKAGE_DIR}/${KALVERA_APP_ID}.desktop DESTINATION share/applications)
install(FILES desktop/${KALVERA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${KALVERA_PACKAGE_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${KALVERA_MAN_PAGES} DESTINATION share/man/man1)
install(FILES desktop/package/copyright ${KALVERA_PACKAGE_DIR}/changelog.gz DESTINATION share/doc/kalvera)
install(FILES desktop/orca/kalvera.py DESTINATION ${KALVERA_ORCA_SCRIPTS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALVERA_PACKAGE_MAINTAINER}")
# Not "games": that section is for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking computer with a hangman game for blind people")
# The long description; CPack puts the summary before it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kalvera gives the PC the 80 x 24 text screen and the BASIC statements of a
talking computer and plays hangman with Czech and Slovak towns on it.
Everything the program prints is spoken, every key cuts speech short, the
arrows open a review of the screen, six keys pressed together type Braille
cells, and a Braille display works through BRLTTY.

kalvera-basic runs programs of the machine's BASIC in a terminal.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sound and speech: the system voice is speech-dispatcher's, which speaks
# through espeak-ng; the chosen voice is espeak-ng's own, which needs its data;
# both play through a PulseAudio server, PipeWire's or PulseAudio itself.
# Python for the Orca script, a module of Python 3.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng-data, pulseaudio | pipewire-pulse, python3:any")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "orca, brltty")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/desktop/package/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
