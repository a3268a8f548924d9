# Run by `cmake --install`: writes a desktop entry whose Exec names the
# launcher where it is installed now, which the configure step cannot know,
# and installs it.
#   QUARNIX_ENTRY_TEMPLATE  the entry with @INSTALLED_BINDIR@ still in it
#   QUARNIX_ENTRY_NAME      the file name it is installed under
#   QUARNIX_BINDIR          the launchers' folder, relative to the prefix
#   QUARNIX_DATADIR         the data folder, relative to the prefix
file(READ "${QUARNIX_ENTRY_TEMPLATE}" entry)
string(REPLACE "@INSTALLED_BINDIR@" "${CMAKE_INSTALL_PREFIX}/${QUARNIX_BINDIR}" entry "${entry}")
get_filename_component(written "${QUARNIX_ENTRY_TEMPLATE}" DIRECTORY)
set(written "${written}/installed/${QUARNIX_ENTRY_NAME}")
file(WRITE "${written}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUARNIX_DATADIR}/applications" TYPE FILE FILES "${written}")
