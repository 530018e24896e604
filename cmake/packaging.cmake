# The packages and the files they hold: what the .deb and the .rpm share,
# one topic a file in cmake/packaging/, and each kind's own fields in its
# folder of packaging/. The same commit gives the same bytes, from a clone
# or from its source tarball: every time stamp is SOURCE_DATE_EPOCH
# (release_info.cmake), and nothing built records a path or a time.
include(${CMAKE_CURRENT_LIST_DIR}/release_info.cmake)
# The project's description as the manual page's NAME and Debian's
# synopsis give it: in lower case, as a phrase.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string(TOLOWER "${first}" first)
set(UTF8HEX_SYNOPSIS "${first}${rest}")
foreach(part gzip man_page packages)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging/${part}.cmake)
endforeach()
# rpm.cmake before changelogs.cmake, whose rpm changelog names the release.
foreach(part deb/deb deb/copyright deb/lintian rpm/rpm)
    include(${PROJECT_SOURCE_DIR}/packaging/${part}.cmake)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/packaging/changelogs.cmake)
include(CPack)
include(${PROJECT_SOURCE_DIR}/packaging/source/source_tarball.cmake)
