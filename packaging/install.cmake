# Install rules and the .deb (scripts/package). The layout follows the XDG directories: the game
# finds its data in share/haulworks relative to bin/ (src/app/asset_paths.cpp).

install(TARGETS haulworks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The model scripts and their manifest make the .glb files; the game needs only those.
install(DIRECTORY assets/ DESTINATION ${HAULWORKS_DATA_DIR} PATTERN "*.md" EXCLUDE PATTERN ".gitkeep" EXCLUDE
  REGEX "/models/src$" EXCLUDE REGEX "/models/manifest.json$" EXCLUDE)
install(FILES packaging/haulworks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES packaging/icon/haulworks-${size}.png RENAME haulworks.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icon/haulworks.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md")
foreach(licence LICENSE LICENSE.md LICENSE.txt COPYING)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${licence})
    install(FILES ${licence} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME haulworks)
set(CPACK_PACKAGE_VENDOR "Haulworks developers")
set(CPACK_PACKAGE_CONTACT "Haulworks developers <haulworks@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D driving game of heavy transport missions")
set(CPACK_PACKAGE_DESCRIPTION "Drive a truck to the pick-up area, have the load put on, drive to the
drop area and park at the finish, against the clock. Two modes of fifteen
levels each; coins earned in play buy further trucks in the garage.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from dpkg-shlibdeps (libsdl2-2.0-0, libbullet3.24,
# libsqlite3-0, libepoxy0, ...); what is opened at run time is named here: the GL library epoxy
# and SDL load, and the font the window draws its texts with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
