# The packages and the files they hold, one topic a file in
# cmake/packaging/. The same commit gives the same bytes, from a clone or
# from its source tarball: every time stamp is SOURCE_DATE_EPOCH
# (release_info.cmake), and nothing built records a path or a time.
include(${CMAKE_CURRENT_LIST_DIR}/release_info.cmake)
# rpm.cmake before changelogs.cmake, whose rpm changelog names the release.
foreach(part gzip man_page packages deb rpm changelogs copyright lintian)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging/${part}.cmake)
endforeach()
include(CPack)
include(${CMAKE_CURRENT_LIST_DIR}/packaging/source_tarball.cmake)
