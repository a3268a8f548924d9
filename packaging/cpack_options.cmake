# Read by cpack for each generator: the Debian package installs every part
# (the programs, the menu entries and its own documents), the archive only
# the programs.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_QUARNIX_PACKAGE_PROJECTS}")
endif()
