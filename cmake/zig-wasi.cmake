# Toolchain of the WebAssembly build: Zig's C and C++ compilers for
# wasm32-wasi, with WASI's C library. (GoogleTest's sources enable C too,
# which must find this target's compiler, not the host's or none.) The
# module runs under node's WASI, as the tests run it
# (tests/program/wasi_run.mjs), and in a browser, through the page's host
# of its five WASI calls (web/wasi_host.js).
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}) # Platform/WASI.cmake
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)
set(CMAKE_C_COMPILER ${UTF8HEX_ZIG} cc -target wasm32-wasi)
set(CMAKE_CXX_COMPILER ${UTF8HEX_ZIG} c++ -target wasm32-wasi)
# WASI has no exceptions, threads or process of its own to redirect into.
# (This Zig passes -mred-zone to clang for WebAssembly too, where clang has
# no use for it and says so.)
set(CMAKE_C_FLAGS_INIT -Wno-unused-command-line-argument)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -Wno-unused-command-line-argument")
set(wasi_libc ${zig_dir}/lib/libc/wasi)
set(UTF8HEX_C_LIBRARY wasi-libc)
# wasi-libc's LICENSE brings the texts it names (licences.cmake).
list(APPEND UTF8HEX_LINKED_NOTICES "wasi-libc=${wasi_libc}/LICENSE"
     "cloudlibc=${wasi_libc}/libc-bottom-half/cloudlibc/LICENSE"
     "musl=${wasi_libc}/libc-top-half/musl/COPYRIGHT")
# Linked without debug information or a name section, as small as it goes.
set(CMAKE_EXE_LINKER_FLAGS_INIT -s)
# Tests run through node, as a cross build's run through qemu; a build
# without tests needs no node.
if(NOT (DEFINED BUILD_TESTING AND NOT BUILD_TESTING))
    find_program(UTF8HEX_NODE node)
    if(NOT UTF8HEX_NODE)
        utf8hex_missing("The wasi preset runs its tests with node" nodejs)
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/program/wasi_run.mjs)
endif()
