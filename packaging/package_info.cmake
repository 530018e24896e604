# One thing a configured build says of its packages: their version, the
# time stamp of every file in them (SOURCE_DATE_EPOCH) or their maintainer
# ("Name <address>"), as CPack reads them there; or the project's
# description, which any build holds, the Windows one too.
# Usage: cmake -P packaging/package_info.cmake BUILD_DIR version|epoch|maintainer|description
set(build ${CMAKE_ARGV3})
set(what ${CMAKE_ARGV4})
if(what STREQUAL "description")
    if(NOT EXISTS ${build}/CMakeCache.txt)
        message(FATAL_ERROR "${build} is no configured build of utf8hex")
    endif()
    load_cache(${build} READ_WITH_PREFIX build_ CMAKE_PROJECT_DESCRIPTION)
    set(value "${build_CMAKE_PROJECT_DESCRIPTION}")
elseif(what MATCHES "^(version|epoch|maintainer)$")
    if(NOT EXISTS ${build}/CPackConfig.cmake OR NOT EXISTS ${build}/CPackSourceDateEpoch.cmake)
        message(FATAL_ERROR "${build} is no configured build of utf8hex with packages")
    endif()
    include(${build}/CPackConfig.cmake)
    include(${build}/CPackSourceDateEpoch.cmake)
    set(value_version "${CPACK_PACKAGE_VERSION}")
    set(value_epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(value_maintainer "${CPACK_PACKAGE_CONTACT}")
    set(value "${value_${what}}")
else()
    message(FATAL_ERROR
            "Usage: cmake -P packaging/package_info.cmake BUILD_DIR version|epoch|maintainer|description")
endif()
if(value STREQUAL "")
    message(FATAL_ERROR "${build} says no ${what}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
