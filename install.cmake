# What `cmake --install` puts where, and the Debian package made from it by `cpack -G DEB`.
install(TARGETS super-vorandel RUNTIME DESTINATION ${VORANDEL_INSTALL_BINDIR})
set(VORANDEL_PROGRAMS ${VORANDEL_INSTALL_BINDIR}/super-vorandel)
if(TARGET text-demo)
  # Under the program's own name, since the programs' folder is shared with every other package.
  install(PROGRAMS $<TARGET_FILE:text-demo> DESTINATION ${VORANDEL_INSTALL_BINDIR}
          RENAME super-vorandel-text-demo)
  list(APPEND VORANDEL_PROGRAMS ${VORANDEL_INSTALL_BINDIR}/super-vorandel-text-demo)
endif()
# A stripped install (the package's) strips both programs as Debian does, build notes and
# compiler comments included; install(TARGETS) alone would leave the renamed demo untouched.
foreach(program ${VORANDEL_PROGRAMS})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\")
    endif()")
endforeach()
file(GLOB VORANDEL_PICTURES ${CMAKE_CURRENT_SOURCE_DIR}/data/*.bmp)
install(FILES ${VORANDEL_PICTURES} ${CMAKE_CURRENT_SOURCE_DIR}/data/font.tga
        DESTINATION ${VORANDEL_INSTALL_DATADIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/super-vorandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Software centres list the program from its AppStream metainfo.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/org.vorandel.supervorandel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/icons/super-vorandel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME super-vorandel.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/icons/super-vorandel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages and the changelog are installed compressed; -n keeps the archive the same from
# build to build.
set(VORANDEL_GZIPPED)
foreach(file super-vorandel.6 super-vorandel-text-demo.6 changelog)
  set(gzipped ${CMAKE_BINARY_DIR}/${file}.gz)
  add_custom_command(OUTPUT ${gzipped}
                     COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/docs/${file} > ${gzipped}
                     DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/${file})
  list(APPEND VORANDEL_GZIPPED ${gzipped})
endforeach()
add_custom_target(man-page ALL DEPENDS ${VORANDEL_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/super-vorandel.6.gz ${CMAKE_BINARY_DIR}/super-vorandel-text-demo.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_SOURCE_DIR}/docs/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/super-vorandel)

set(CPACK_PACKAGE_NAME super-vorandel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project's own address; the same one signs the changelog and the copyright file.
set(CPACK_PACKAGE_CONTACT "Super Vorandel developers <developers@vorandel.org>")
# The synopsis, then the extended description; CPack indents each line and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person walk through a stone hall open to the sky")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Super Vorandel is a first-person walk through a cross-shaped stone hall with
no roof: two-storey galleries joined by a bridge, staircases, portals, a dais
with a wooden cross, two torches whose flames flicker, three exhibits turning
on the spot and two layers of clouds drifting across the sky. The whole
building is reflected in a translucent floor.

In ghost mode the eye passes through everything; in walk mode the building is
solid, the stairs lead up to the galleries and open edges let the walker
fall. It is drawn with the fixed-function OpenGL 1.1 pipeline.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link, found by dpkg-shlibdeps, become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binaries link GL through libglvnd; Mesa draws where there is no other driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
