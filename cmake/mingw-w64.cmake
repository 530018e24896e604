# Toolchain of the Windows build: 64-bit Windows programs cross-compiled with
# Debian's mingw-w64 (package g++-mingw-w64-x86-64), and run under wine
# (packages wine and wine64) wherever CMake runs what it built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/needs.cmake)
find_program(UTF8HEX_MINGW_GXX x86_64-w64-mingw32-g++)
if(NOT UTF8HEX_MINGW_GXX)
    utf8hex_missing("This preset needs mingw-w64's compiler" g++-mingw-w64-x86-64)
endif()
set(CMAKE_CXX_COMPILER ${UTF8HEX_MINGW_GXX})
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
find_program(UTF8HEX_WINE wine)
if(UTF8HEX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${UTF8HEX_WINE})
endif()
set(UTF8HEX_C_LIBRARY mingw-w64)
set(UTF8HEX_LINKED_NOTICES mingw-w64=/usr/share/doc/mingw-w64-common/copyright
    gcc=/usr/share/doc/gcc-mingw-w64-base/copyright)
# No time in the program's header, so that the same commit gives the same
# bytes; stripped as it is linked, since strip would write the time again.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-s -Wl,--no-insert-timestamp")
