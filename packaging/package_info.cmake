# What a configured build says of its packages, as lines of the shell for
# `eval`, one FACT='value' a fact asked for: their version, the time stamp
# of every file in them (epoch, SOURCE_DATE_EPOCH) or their maintainer
# ("Name <address>"), as CPack reads them there; or the project's
# description, which any build holds, the Windows one too. Each fact a
# script needs is read in one run, once.
# Usage: cmake -P packaging/package_info.cmake BUILD_DIR FACT...
set(build ${CMAKE_ARGV3})
set(facts "")
set(argument 4)
while(argument LESS CMAKE_ARGC)
    list(APPEND facts "${CMAKE_ARGV${argument}}")
    math(EXPR argument "${argument} + 1")
endwhile()
if(NOT build OR NOT facts)
    message(FATAL_ERROR "Usage: cmake -P packaging/package_info.cmake BUILD_DIR FACT...")
endif()
if(NOT EXISTS ${build}/CMakeCache.txt)
    message(FATAL_ERROR "${build} is no configured build of utf8hex")
endif()
load_cache(${build} READ_WITH_PREFIX build_ CMAKE_PROJECT_DESCRIPTION)
set(value_description "${build_CMAKE_PROJECT_DESCRIPTION}")
if(NOT facts STREQUAL "description")
    if(NOT EXISTS ${build}/CPackConfig.cmake OR NOT EXISTS ${build}/CPackSourceDateEpoch.cmake)
        message(FATAL_ERROR "${build} is no configured build of utf8hex with packages")
    endif()
    include(${build}/CPackConfig.cmake)
    include(${build}/CPackSourceDateEpoch.cmake)
    set(value_version "${CPACK_PACKAGE_VERSION}")
    set(value_epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(value_maintainer "${CPACK_PACKAGE_CONTACT}")
endif()
set(lines "")
foreach(fact IN LISTS facts)
    if(NOT fact MATCHES "^(version|epoch|maintainer|description)$")
        message(FATAL_ERROR "no fact '${fact}': version, epoch, maintainer or description")
    endif()
    if("${value_${fact}}" STREQUAL "")
        message(FATAL_ERROR "${build} says no ${fact}")
    endif()
    # In single quotes, where the shell reads every character as it is
    # but the quote itself.
    string(REPLACE "'" "'\\''" value "${value_${fact}}")
    string(APPEND lines "${fact}='${value}'\n")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
