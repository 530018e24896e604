# What a preset names that may not be installed, checked before project()
# would fail with a less helpful message: each missing one stops the
# configure step with the line that installs it. The toolchain files
# include this too, for utf8hex_missing, which makes every such line.
include_guard(GLOBAL)

# utf8hex_install_line(OUT WHAT PACKAGE) sets OUT to one line: what is
# missing, and the Debian package that has it; utf8hex_install_line(OUT
# WHAT COMMAND LINE), for what no Debian package has, the command that
# installs it.
function(utf8hex_install_line out what)
    if(ARGV2 STREQUAL "COMMAND")
        set(${out} "${what}: ${ARGV3}" PARENT_SCOPE)
    else()
        set(${out} "${what}: apt-get install ${ARGV2}" PARENT_SCOPE)
    endif()
endfunction()

# utf8hex_missing(WHAT PACKAGE) and utf8hex_missing(WHAT COMMAND LINE)
# stop the configure step with that line.
function(utf8hex_missing what)
    utf8hex_install_line(line "${what}" ${ARGN})
    # Raised in a toolchain file, the error lets project() go on, which
    # would complain of no Ninja and no compiler too: stand-ins, in no
    # cache, keep this line the only one.
    set(CMAKE_MAKE_PROGRAM true PARENT_SCOPE)
    set(CMAKE_CXX_COMPILER true PARENT_SCOPE)
    message(FATAL_ERROR "${line}")
endfunction()

if(CMAKE_GENERATOR STREQUAL "Ninja" AND NOT CMAKE_MAKE_PROGRAM)
    find_program(UTF8HEX_NINJA ninja)
    if(NOT UTF8HEX_NINJA)
        utf8hex_missing("The presets build with Ninja" ninja-build)
    endif()
endif()
set(utf8hex_compiler_package_g++ g++)
set(utf8hex_compiler_package_clang++ clang)
if(DEFINED utf8hex_compiler_package_${CMAKE_CXX_COMPILER})
    find_program(UTF8HEX_NAMED_COMPILER ${CMAKE_CXX_COMPILER})
    if(NOT UTF8HEX_NAMED_COMPILER)
        utf8hex_missing("This preset builds with ${CMAKE_CXX_COMPILER}"
                        ${utf8hex_compiler_package_${CMAKE_CXX_COMPILER}})
    endif()
endif()
# A clone's version, date and maintainer come from git
# (release_info.cmake); a source tarball's from the file it holds.
get_filename_component(utf8hex_top ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
if(NOT CMAKE_SCRIPT_MODE_FILE AND CMAKE_SOURCE_DIR STREQUAL utf8hex_top
   AND EXISTS ${utf8hex_top}/.git AND NOT EXISTS ${utf8hex_top}/release-info.cmake)
    find_program(UTF8HEX_GIT git)
    if(NOT UTF8HEX_GIT)
        utf8hex_missing("A clone's version is read with git" git)
    endif()
endif()
