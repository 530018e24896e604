# The source tarball of the commit being built, which source_tarball.sh
# beside this file makes, from a clone only.
if(NOT "${UTF8HEX_COMMIT}" STREQUAL "" AND NOT EXISTS ${PROJECT_SOURCE_DIR}/release-info.cmake)
    add_custom_target(source_tarball
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/source_tarball.sh ${PROJECT_BINARY_DIR}
                ${UTF8HEX_PACKAGE_VERSION} ${UTF8HEX_COMMIT_EPOCH} ${UTF8HEX_COMMIT_ID}
                ${UTF8HEX_COMMIT_COUNT} ${UTF8HEX_COMMIT_TAGGED} "${UTF8HEX_COMMIT_AUTHOR}"
        VERBATIM)
endif()
