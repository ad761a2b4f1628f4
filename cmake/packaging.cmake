# Installation and packaging of mkmta and its companion programs.
#
#   cmake --install build --prefix /usr/local     # bin/PROGRAM, share/man/man1/PROGRAM.1.gz
#                                                 # for mkmta, mkmta-check and mkmta-answers;
#                                                 # share/doc/mkmta/{copyright,changelog.gz}
#   cd build && cpack -G DEB                      # mkmta_<version>_<arch>.deb
#
# Included once, at the end of the top-level CMakeLists.txt.

include(GNUInstallDirs)

# Each program is installed with its manual page, man/PROGRAM.1.
set(MKMTA_PROGRAMS mkmta mkmta-check mkmta-answers)
install(TARGETS ${MKMTA_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Directories made by the install are open to all (0755) whatever the umask,
# and so are the directories of the Debian package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The manual pages and the changelog are installed gzip-compressed (gzip -9n:
# no name, no time stamp, so the same text always gives the same bytes), as
# Debian policy asks; without gzip they are installed as they are.
find_program(MKMTA_GZIP gzip)
mark_as_advanced(MKMTA_GZIP)
option(MKMTA_COMPRESS_MAN "Install the manual pages and the changelog gzip-compressed" ON)
set(mkmta_compressed_dir ${PROJECT_BINARY_DIR}/compressed)

# Installs `source` under the name `name` into `destination`, compressed
# when it can be.
function(mkmta_install_compressed source name destination)
  if(MKMTA_COMPRESS_MAN AND MKMTA_GZIP)
    set(copy ${mkmta_compressed_dir}/${name})
    add_custom_command(
      OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${mkmta_compressed_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      COMMAND ${MKMTA_GZIP} -9nf ${copy}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    add_custom_target(mkmta_compress_${name} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()

foreach(program IN LISTS MKMTA_PROGRAMS)
  mkmta_install_compressed(${PROJECT_SOURCE_DIR}/man/${program}.1 ${program}.1
                           ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Licence (Debian machine-readable format) and changelog, where Debian keeps
# them: share/doc/mkmta/.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
mkmta_install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog changelog
                         ${CMAKE_INSTALL_DOCDIR})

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
    "meta file that an environmental model reads to understand the data file.\n"
    "mkmta-check reads a meta file back and checks it, alone and against the\n"
    "data file it describes: layout, columns, row counts, time steps, and values\n"
    "plausible for the declared units.\n"
    "mkmta-answers turns meta files back into the answers that make mkmta write\n"
    "them again, to change one answer or describe many similar stations.")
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
# Control files with the permissions Debian asks for (0644), not the umask's.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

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
