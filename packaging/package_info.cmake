# What the packages of a build folder are, as CPack reads it there: their
# version, the time stamp of every file in them (SOURCE_DATE_EPOCH), or
# their maintainer ("Name <address>").
# Usage: cmake -P packaging/package_info.cmake BUILD_DIR version|epoch|maintainer
set(build ${CMAKE_ARGV3})
set(what ${CMAKE_ARGV4})
if(NOT EXISTS ${build}/CPackConfig.cmake OR NOT EXISTS ${build}/CPackSourceDateEpoch.cmake)
    message(FATAL_ERROR "${build} is no configured build of utf8hex")
endif()
include(${build}/CPackConfig.cmake)
include(${build}/CPackSourceDateEpoch.cmake)
if(what STREQUAL "version")
    set(value "${CPACK_PACKAGE_VERSION}")
elseif(what STREQUAL "epoch")
    set(value "$ENV{SOURCE_DATE_EPOCH}")
elseif(what STREQUAL "maintainer")
    set(value "${CPACK_PACKAGE_CONTACT}")
else()
    message(FATAL_ERROR "Usage: cmake -P packaging/package_info.cmake BUILD_DIR version|epoch|maintainer")
endif()
if(value STREQUAL "")
    message(FATAL_ERROR "${build} says no ${what}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
