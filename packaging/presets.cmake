# The configure presets of one kind, one a line: every preset of
# CMakePresets.json, the one list of them, that is not hidden and whose
# name is KIND-CPU (linux: the Linux processors other than x86-64; macos:
# the macOS ones). With VARIABLE, the value each of them gives that cache
# variable, in the same order.
# Usage: cmake -P packaging/presets.cmake KIND [VARIABLE]
set(kind ${CMAKE_ARGV3})
set(variable ${CMAKE_ARGV4})
if(NOT kind)
    message(FATAL_ERROR "Usage: cmake -P packaging/presets.cmake KIND [VARIABLE]")
endif()
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON preset GET "${presets}" configurePresets ${index})
    string(JSON name GET "${preset}" name)
    string(JSON hidden ERROR_VARIABLE not_said GET "${preset}" hidden)
    if(name MATCHES "^${kind}-" AND NOT hidden)
        set(value ${name})
        if(variable)
            string(JSON value ERROR_VARIABLE not_given GET "${preset}" cacheVariables ${variable})
            if(not_given)
                message(FATAL_ERROR "the preset ${name} gives no ${variable}")
            endif()
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${value})
    endif()
endforeach()
