# The README as an install holds it. The source's README links to the
# source's other documents, which no install holds: in the installed copy
# each link to a file that is not installed beside it becomes its text, and
# each such picture goes, so that every link of the copy leads somewhere.
#
# utf8hex_installed_readme(OUTPUT FILE...) writes the copy that keeps its
# links to the FILEs, which the install puts beside it, and to its own
# headings.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
function(utf8hex_installed_readme output)
    file(READ ${PROJECT_SOURCE_DIR}/README.md text)
    string(REGEX MATCHALL "!?\\[[^]]*\\]\\([^)]*\\)" links "${text}")
    list(REMOVE_DUPLICATES links)
    foreach(link IN LISTS links)
        string(REGEX MATCH "^(!?)\\[([^]]*)\\]\\(([^)#]*)" parts "${link}")
        set(picture "${CMAKE_MATCH_1}")
        set(label "${CMAKE_MATCH_2}")
        set(path "${CMAKE_MATCH_3}")
        if(path STREQUAL "" OR path IN_LIST ARGN)
            continue()
        endif()
        if(picture)
            set(label "")
        endif()
        string(REPLACE "${link}" "${label}" text "${text}")
    endforeach()
    string(REGEX REPLACE "\n\n\n+" "\n\n" text "${text}") # where a picture stood alone
    file(WRITE ${output} "${text}")
endfunction()
