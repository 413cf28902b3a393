# What `cmake --install` puts where, and the Debian package made from it by `cpack -G DEB`.
install(TARGETS super-vorandel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET text-demo)
  # Under the program's own name, since a bin/ folder is shared with every other package.
  install(PROGRAMS $<TARGET_FILE:text-demo> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME super-vorandel-text-demo)
endif()
file(GLOB VORANDEL_PICTURES ${CMAKE_CURRENT_SOURCE_DIR}/data/*.bmp)
install(FILES ${VORANDEL_PICTURES} ${CMAKE_CURRENT_SOURCE_DIR}/data/font.tga
        DESTINATION ${VORANDEL_INSTALL_DATADIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/super-vorandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/super-vorandel.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# Man pages are installed compressed; -n keeps the archive the same from build to build.
set(VORANDEL_MAN_PAGE ${CMAKE_BINARY_DIR}/super-vorandel.6.gz)
add_custom_command(OUTPUT ${VORANDEL_MAN_PAGE}
                   COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/docs/super-vorandel.6 > ${VORANDEL_MAN_PAGE}
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/super-vorandel.6)
add_custom_target(man-page ALL DEPENDS ${VORANDEL_MAN_PAGE})
install(FILES ${VORANDEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME super-vorandel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Super Vorandel developers <super-vorandel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link, found by dpkg-shlibdeps, become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binaries link GL through libglvnd; Mesa draws where there is no other driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
