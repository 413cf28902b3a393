# What `cmake --install` puts where, and the Debian packages made from it by `cpack -G DEB`: the
# programs in super-vorandel (component "program"), what they load in the architecture-independent
# super-vorandel-data (component "data"), as Debian splits its games.
install(TARGETS super-vorandel RUNTIME DESTINATION ${VORANDEL_INSTALL_BINDIR} COMPONENT program)
set(VORANDEL_PROGRAMS ${VORANDEL_INSTALL_BINDIR}/super-vorandel)
if(TARGET text-demo)
  # Under the program's own name, since the programs' folder is shared with every other package.
  install(PROGRAMS $<TARGET_FILE:text-demo> DESTINATION ${VORANDEL_INSTALL_BINDIR}
          RENAME super-vorandel-text-demo COMPONENT program)
  list(APPEND VORANDEL_PROGRAMS ${VORANDEL_INSTALL_BINDIR}/super-vorandel-text-demo)
endif()
# A stripped install (the package's) strips both programs as Debian does, build notes and
# compiler comments included; install(TARGETS) alone would leave the renamed demo untouched.
foreach(program ${VORANDEL_PROGRAMS})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\")
    endif()" COMPONENT program)
endforeach()
# Everything in data/ the program loads, whatever is added there later; the desktop entry sits
# there too but belongs with the programs it starts.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/data/ DESTINATION ${VORANDEL_INSTALL_DATADIR}
        COMPONENT data PATTERN "*.desktop" EXCLUDE)
# The desktop entry and the metainfo carry their translations (po/po.cmake).
include(po/po.cmake)
install(FILES ${VORANDEL_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
# The changelog and the metainfo's releases, both from the README's changes.
set(VORANDEL_METAINFO org.vorandel.supervorandel.metainfo.xml)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog ${CMAKE_BINARY_DIR}/${VORANDEL_METAINFO}
  COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_CURRENT_SOURCE_DIR}/README.md
          -DMETAINFO_IN=${CMAKE_CURRENT_SOURCE_DIR}/docs/${VORANDEL_METAINFO}
          -DPACKAGE=super-vorandel "-DMAINTAINER=Super Vorandel developers <developers@vorandel.org>"
          -DCHANGELOG_OUT=${CMAKE_BINARY_DIR}/changelog
          -DMETAINFO_OUT=${CMAKE_BINARY_DIR}/${VORANDEL_METAINFO}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/changelog.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/docs/${VORANDEL_METAINFO}
          ${CMAKE_CURRENT_SOURCE_DIR}/tools/changelog.cmake
  COMMENT "Writing the changelog and the release notes from the README" VERBATIM)
# Software centres list the program from its AppStream metainfo.
set(VORANDEL_TRANSLATED_METAINFO ${CMAKE_BINARY_DIR}/translated/${VORANDEL_METAINFO})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/translated)
vorandel_translated_metainfo(${CMAKE_BINARY_DIR}/${VORANDEL_METAINFO}
                             ${VORANDEL_TRANSLATED_METAINFO})
install(FILES ${VORANDEL_TRANSLATED_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/icons/super-vorandel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME super-vorandel.png COMPONENT program)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/icons/super-vorandel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)

# Man pages and the changelog are installed compressed; -n keeps the archive the same from
# build to build.
set(VORANDEL_GZIPPED)
# The program's page takes its controls from the commands' table.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/super-vorandel.6
  COMMAND make-man-page ${CMAKE_CURRENT_SOURCE_DIR}/docs/super-vorandel.6
          ${CMAKE_BINARY_DIR}/super-vorandel.6
  DEPENDS make-man-page ${CMAKE_CURRENT_SOURCE_DIR}/docs/super-vorandel.6 VERBATIM)
foreach(file ${CMAKE_BINARY_DIR}/super-vorandel.6
             ${CMAKE_CURRENT_SOURCE_DIR}/docs/super-vorandel-text-demo.6 ${CMAKE_BINARY_DIR}/changelog)
  get_filename_component(name ${file} NAME)
  set(gzipped ${CMAKE_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped} COMMAND gzip -9nc ${file} > ${gzipped} DEPENDS ${file})
  list(APPEND VORANDEL_GZIPPED ${gzipped})
endforeach()
# The man page in the other languages (po/po.cmake).
vorandel_translated_man_pages(translated_man_pages)
list(APPEND VORANDEL_GZIPPED ${translated_man_pages})
# The man pages, the changelog and the metainfo.
add_custom_target(man-page ALL DEPENDS ${VORANDEL_GZIPPED} ${VORANDEL_TRANSLATED_METAINFO}
                                      ${VORANDEL_DESKTOP})
install(FILES ${CMAKE_BINARY_DIR}/super-vorandel.6.gz ${CMAKE_BINARY_DIR}/super-vorandel-text-demo.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
# Each package carries its own copyright file and changelog, as Debian asks.
foreach(component program data)
  set(package super-vorandel)
  if(component STREQUAL data)
    set(package super-vorandel-data)
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_SOURCE_DIR}/docs/copyright
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME super-vorandel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project's own address; the same one signs the changelog and the copyright file.
set(CPACK_PACKAGE_CONTACT "Super Vorandel developers <developers@vorandel.org>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME super-vorandel)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME super-vorandel-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# The programs need the data of their own release: "super-vorandel-data (= VERSION)".
set(CPACK_COMPONENT_PROGRAM_DEPENDS data)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Each package's description starts with its own synopsis; CPack would put one summary in front
# of both, unless it is empty.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# CPack indents each line and marks the empty one.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "\
first-person walk through a stone hall open to the sky
Super Vorandel is a first-person walk through a cross-shaped stone hall with
no roof: two-storey galleries joined by a bridge, staircases, portals, a dais
with a wooden cross, two torches whose flames flicker, three exhibits turning
on the spot and two layers of clouds drifting across the sky. The whole
building is reflected in a translucent floor.

In ghost mode the eye passes through everything; in walk mode the building is
solid, the stairs lead up to the galleries and open edges let the walker
fall. It is drawn with the fixed-function OpenGL 1.1 pipeline.")
set(CPACK_DEBIAN_DATA_DESCRIPTION "\
data files of the Super Vorandel walk-through
Super Vorandel is a first-person walk through a cross-shaped stone hall
open to the sky, drawn with the fixed-function OpenGL 1.1 pipeline.

This package holds the files the program loads, the same on every
architecture: the pictures of the stone, the wood, the flames and the
clouds, and the font of its on-screen text.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link, found by dpkg-shlibdeps, become the package's dependencies.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# The binaries link GL through libglvnd; Mesa draws where there is no other driver.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
