# Toolchain of the builds for Linux on other processors: Debian's cross
# compilers (g++-TRIPLE), every program linked statically, and each run by
# qemu's user mode (qemu-user-static) wherever CMake runs what it built, or
# directly where this machine runs it itself (i686 on x86-64).
#
# The preset names the target: UTF8HEX_CROSS_TRIPLE (aarch64-linux-gnu, ...)
# and UTF8HEX_QEMU, the qemu-ARCH-static to run it with, or empty.
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${UTF8HEX_CROSS_TRIPLE}")
set(CMAKE_CXX_COMPILER ${UTF8HEX_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${UTF8HEX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static, so that qemu needs no foreign libraries to run the tests either.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES UTF8HEX_CROSS_TRIPLE UTF8HEX_QEMU)
if(UTF8HEX_QEMU)
    find_program(UTF8HEX_EMULATOR qemu-${UTF8HEX_QEMU}-static REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${UTF8HEX_EMULATOR})
endif()
