# cpack -G DEB (from the build folder) or tools/package: a Debian package of
# what cmake/Install.cmake installs, under /usr. dpkg-shlibdeps derives the
# dependencies on the libraries the program links (Bullet, GLFW, OpenAL, the
# C++ runtime), and GLFW's package brings the OpenGL library it loads at run
# time. Only what no library names is listed here: the system fonts the
# labels are drawn with.
set(TG_PACKAGE_MAINTAINER "Trackguard developers <developers@trackguard.invalid>"
  CACHE STRING "Maintainer field of the Debian package: \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trackguard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${TG_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TG_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The summary is the Description's first line; this, the text below it.
set(CPACK_PACKAGE_DESCRIPTION "A vehicle rides a track through each level while enemies close in. Drag
weapons, boosters and tools from the inventory onto the vehicle's slots;
every item draws from a limited energy capacity. Checkpoints offer upgrades
for the coins won; the finish line completes the level. Played with the
mouse in a portrait window; progress is kept between runs.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
