# Toolchain of the macOS builds: Zig's C and C++ compilers, which ship
# macOS's C headers, libc++ and libSystem's link stubs.
# What they build is not run here: nothing on this machine runs macOS.
#
# The preset names the processor: UTF8HEX_MACOS_ARCH, x86_64 or aarch64.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR ${UTF8HEX_MACOS_ARCH})
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)
set(CMAKE_C_COMPILER ${UTF8HEX_ZIG} cc -target ${UTF8HEX_MACOS_ARCH}-macos)
set(CMAKE_CXX_COMPILER ${UTF8HEX_ZIG} c++ -target ${UTF8HEX_MACOS_ARCH}-macos)
# Nothing is installed from this build, and Zig has no install_name_tool.
set(CMAKE_INSTALL_NAME_TOOL /bin/true)
# Zig has no stub of macOS's libiconv, which the tests' oracles use: this is
# one, naming the library and the three functions they call.
set(Iconv_INCLUDE_DIR ${zig_dir}/lib/libc/include/any-macos-any CACHE PATH "")
set(Iconv_LIBRARY ${CMAKE_CURRENT_LIST_DIR}/macos/libiconv.tbd CACHE FILEPATH "")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES UTF8HEX_MACOS_ARCH)
# Linked without a symbol table: Zig's linker would otherwise record the
# paths of the objects, and the same commit built in another folder would
# give another program.
set(CMAKE_EXE_LINKER_FLAGS_INIT -s)
