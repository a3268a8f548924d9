# Run by `cmake --install`: writes a desktop entry whose Exec names the
# launcher where it is installed now, which the configure step cannot know,
# and installs it.
#   QUARNIX_ENTRY_TEMPLATE  the entry with @INSTALLED_PROGRAM@ still in it
#   QUARNIX_ENTRY_NAME      the file name it is installed under
#   QUARNIX_BINDIR          the launchers' folder, relative to the prefix
#   QUARNIX_PROGRAM         the launcher's name
#   QUARNIX_DATADIR         the data folder, relative to the prefix
set(program "${CMAKE_INSTALL_PREFIX}/${QUARNIX_BINDIR}/${QUARNIX_PROGRAM}")
# The Exec key of a freedesktop.org desktop entry: a program path with a
# reserved character is quoted, and inside the quotes " ` $ and \ are
# escaped with a backslash. Then the key's value is escaped as every string
# value is (\ as \\), and % is written %%, as it starts a field code.
if(program MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" program "${program}")
    string(REPLACE "\"" "\\\"" program "${program}")
    string(REPLACE "`" "\\`" program "${program}")
    string(REPLACE "$" "\\$" program "${program}")
    set(program "\"${program}\"")
endif()
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "%" "%%" program "${program}")

file(READ "${QUARNIX_ENTRY_TEMPLATE}" entry)
string(REPLACE "@INSTALLED_PROGRAM@" "${program}" entry "${entry}")
get_filename_component(written "${QUARNIX_ENTRY_TEMPLATE}" DIRECTORY)
set(written "${written}/installed/${QUARNIX_ENTRY_NAME}")
file(WRITE "${written}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUARNIX_DATADIR}/applications" TYPE FILE FILES "${written}")
