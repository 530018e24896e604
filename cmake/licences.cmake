# The licences of what is linked into the program besides its own code.
# The toolchain names each as NAME=FILE in UTF8HEX_LINKED_NOTICES. Each
# is written to licences/LICENSE.NAME, and UTF8HEX_NOTICE_FILES lists
# them: the install puts them beside LICENSE, and Debian's copyright file
# holds them too (packaging/deb/copyright.cmake).
#
# GCC links its start files and libgcc into every program. They are under
# the GPL version 3 with the GCC Runtime Library Exception. Debian's
# copyright file of GCC covers all of GCC, so the notice keeps only what
# covers them.
#
# A licence may send its reader to other files beside it: wasi-libc's
# names LICENSE-APACHE-LLVM, LICENSE-APACHE and LICENSE-MIT. Those are
# shipped with it, each as LICENSE.NAME-REST, and it opens with lines that
# say so.
foreach(notice IN LISTS UTF8HEX_LINKED_NOTICES)
    string(REGEX REPLACE "=.*" "" name "${notice}")
    string(REGEX REPLACE "^[^=]*=" "" file "${notice}")
    if(NOT EXISTS "${file}")
        continue()
    endif()
    file(READ ${file} text)
    string(REGEX MATCHALL "LICENSE-[A-Z][A-Z-]*[A-Z]" named "${text}")
    list(REMOVE_DUPLICATES named)
    get_filename_component(folder ${file} DIRECTORY)
    set(shipped "")
    foreach(other IN LISTS named)
        string(REPLACE "LICENSE-" "${name}-" other_name "${other}")
        if(NOT UTF8HEX_LINKED_NOTICES MATCHES "(^|;)${other_name}=")
            list(APPEND UTF8HEX_LINKED_NOTICES "${other_name}=${folder}/${other}")
        endif()
        string(APPEND shipped "  ${other}: LICENSE.${other_name}\n")
    endforeach()
    if(shipped)
        set(notice_${name}_opening "The files that this text names are beside it, as:\n${shipped}\n")
    endif()
endforeach()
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
    elseif(DEFINED notice_${name}_opening)
        file(READ ${file} text)
        file(WRITE ${licence} "${notice_${name}_opening}${text}")
    else()
        configure_file(${file} ${licence} COPYONLY)
    endif()
    list(APPEND UTF8HEX_NOTICE_FILES ${licence})
endforeach()
