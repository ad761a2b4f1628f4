# Installation and packaging of mkmta.
#
#   cmake --install build --prefix /usr/local     # bin/mkmta, share/man/man1/mkmta.1.gz
#   cd build && cpack -G DEB                      # mkmta_<version>_<arch>.deb
#
# Included once, at the end of the top-level CMakeLists.txt.

include(GNUInstallDirs)

install(TARGETS mkmta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page is installed gzip-compressed (gzip -9n: no name, no time
# stamp, so the same page always gives the same bytes), as Debian policy
# asks; without gzip it is installed as it is.
set(MKMTA_MAN_PAGE ${PROJECT_SOURCE_DIR}/man/mkmta.1)
find_program(MKMTA_GZIP gzip)
mark_as_advanced(MKMTA_GZIP)
option(MKMTA_COMPRESS_MAN "Install the manual page gzip-compressed" ON)
if(MKMTA_COMPRESS_MAN AND MKMTA_GZIP)
  set(mkmta_man_dir ${PROJECT_BINARY_DIR}/man)
  add_custom_command(
    OUTPUT ${mkmta_man_dir}/mkmta.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${mkmta_man_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${MKMTA_MAN_PAGE} ${mkmta_man_dir}/mkmta.1
    COMMAND ${MKMTA_GZIP} -9nf ${mkmta_man_dir}/mkmta.1
    DEPENDS ${MKMTA_MAN_PAGE}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(mkmta_man ALL DEPENDS ${mkmta_man_dir}/mkmta.1.gz)
  install(FILES ${mkmta_man_dir}/mkmta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${MKMTA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Debian package: cpack -G DEB in the build folder.
set(MKMTA_MAINTAINER "mkmta maintainers <mkmta@example.org>"
    CACHE STRING "Maintainer named in the package (Name <address>)")
set(MKMTA_HOMEPAGE "" CACHE STRING "Home page named in the package (optional)")

set(CPACK_PACKAGE_NAME mkmta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "mkmta")
set(CPACK_PACKAGE_CONTACT "${MKMTA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "mkmta asks a meteorologist, question by question on the console, to describe a\n"
    "meteorological data file: header lines, site position and elevation, time\n"
    "base, missing-data flag, sizes, and for 44 parameters the data column that\n"
    "holds each one and its units. It writes the answers as a fixed-column .mta\n"
    "meta file that an environmental model reads to understand the data file.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY mkmta)
set(CPACK_STRIP_FILES ON)
if(MKMTA_HOMEPAGE)
  set(CPACK_PACKAGE_HOMEPAGE_URL "${MKMTA_HOMEPAGE}")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MKMTA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Dependencies are computed by dpkg-shlibdeps (package dpkg-dev).
find_program(MKMTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(MKMTA_DPKG_SHLIBDEPS)
if(MKMTA_DPKG_SHLIBDEPS)
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR TGZ)
  message(STATUS "dpkg-shlibdeps not found (package dpkg-dev): cpack -G DEB will not work")
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/")

include(CPack)
