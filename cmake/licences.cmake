# The licences of what is linked into the program besides its own code, as
# NAME=FILE in UTF8HEX_LINKED_NOTICES, which the toolchain names: each is
# written to licences/LICENSE.NAME, which the install puts beside LICENSE,
# and Debian's copyright file holds too (packaging.cmake). The list is
# UTF8HEX_NOTICE_FILES.
#
# GCC's start files and libgcc, which GCC links into every program, are
# under the GPL version 3 with the GCC Runtime Library Exception: of
# Debian's copyright file of GCC, which covers all of GCC, the notice keeps
# what covers them.
list(REMOVE_DUPLICATES UTF8HEX_LINKED_NOTICES)
set(UTF8HEX_NOTICE_FILES "")
foreach(notice IN LISTS UTF8HEX_LINKED_NOTICES)
    string(REGEX REPLACE "=.*" "" name "${notice}")
    string(REGEX REPLACE "^[^=]*=" "" file "${notice}")
    set(licence ${PROJECT_BINARY_DIR}/licences/LICENSE.${name})
    if(NOT EXISTS "${file}")
        message(WARNING "The licence of ${name}, which the program links, is not in ${file}: "
                        "what this build installs cannot be passed on as it is")
        continue()
    endif()
    if(name STREQUAL "gcc")
        file(READ ${file} gcc_copyright)
        string(REGEX MATCH "GCC RUNTIME LIBRARY EXCEPTION.*requirements of the license of GCC\\."
               exception "${gcc_copyright}")
        if(NOT exception)
            message(FATAL_ERROR "${file} does not hold the GCC Runtime Library Exception")
        endif()
        file(WRITE ${licence} "\
GCC's start files and the parts of its runtime library, libgcc, that are
linked into the program are under the GNU General Public License, version 3
or later (on Debian, /usr/share/common-licenses/GPL-3), with the GCC Runtime
Library Exception, version 3.1, as ${file} gives it:

${exception}
")
    else()
        configure_file(${file} ${licence} COPYONLY)
    endif()
    list(APPEND UTF8HEX_NOTICE_FILES ${licence})
endforeach()
