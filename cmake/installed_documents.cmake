# The user's documents, README.md and GUIDE.md, as an install holds them.
# They link to other documents of the source, which no install holds. In
# the installed copy each link to a file not installed beside it becomes
# its text, and each such picture goes, so that every link leads somewhere.
#
# utf8hex_installed_document(DOCUMENT OUTPUT FILE...) writes the copy of
# DOCUMENT that keeps its links to the FILEs, which the install puts
# beside it, and to its own headings.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/GUIDE.md)
function(utf8hex_installed_document document output)
    file(READ ${PROJECT_SOURCE_DIR}/${document} text)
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
