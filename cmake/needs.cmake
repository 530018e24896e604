# What a preset names that may not be installed, checked before project()
# would fail with a less helpful message: each missing one stops the
# configure step with the line that installs it.
if(CMAKE_GENERATOR STREQUAL "Ninja" AND NOT CMAKE_MAKE_PROGRAM)
    find_program(UTF8HEX_NINJA ninja)
    if(NOT UTF8HEX_NINJA)
        message(FATAL_ERROR "The presets build with Ninja: apt-get install ninja-build")
    endif()
endif()
set(utf8hex_compiler_package_g++ g++)
set(utf8hex_compiler_package_clang++ clang)
if(DEFINED utf8hex_compiler_package_${CMAKE_CXX_COMPILER})
    find_program(UTF8HEX_NAMED_COMPILER ${CMAKE_CXX_COMPILER})
    if(NOT UTF8HEX_NAMED_COMPILER)
        message(FATAL_ERROR "This preset builds with ${CMAKE_CXX_COMPILER}: "
                            "apt-get install ${utf8hex_compiler_package_${CMAKE_CXX_COMPILER}}")
    endif()
endif()
