# Debian's and rpm's changelogs, made of CHANGELOG.md by
# packaging/changelog.awk. A snapshot, or a tree that knows no commit,
# gets an entry of its own on top, so that both changelogs name its
# version and the maintainer of its package.
find_program(UTF8HEX_AWK awk REQUIRED)
string(TIMESTAMP rpm_snapshot_date "%a %b %d %Y" UTC) # SOURCE_DATE_EPOCH's day
function(utf8hex_changelog format snapshot_date output)
    set(variables -v "format=${format}" -v "maintainer=${UTF8HEX_MAINTAINER}"
        -v "release=${CPACK_RPM_PACKAGE_RELEASE}")
    if(NOT UTF8HEX_PACKAGE_VERSION STREQUAL PROJECT_VERSION)
        list(APPEND variables -v "snapshot=${UTF8HEX_PACKAGE_VERSION}"
             -v "snapshot_date=${snapshot_date}" -v "commit=${UTF8HEX_COMMIT}"
             -v "after=${PROJECT_VERSION}")
    endif()
    if(UTF8HEX_TREE_CHANGED)
        list(APPEND variables -v changed=1)
    endif()
    execute_process(COMMAND ${UTF8HEX_AWK} ${variables} -f packaging/changelog.awk CHANGELOG.md
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/changelog.awk)

utf8hex_changelog(debian "${UTF8HEX_RELEASE_DATE}" ${PROJECT_BINARY_DIR}/changelog)
set(UTF8HEX_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
utf8hex_gzip(changelog ${PROJECT_BINARY_DIR}/changelog ${UTF8HEX_CHANGELOG})
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
utf8hex_changelog(rpm "${rpm_snapshot_date}" ${CPACK_RPM_CHANGELOG_FILE})
