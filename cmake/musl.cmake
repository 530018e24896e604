# Toolchain of the release build: the program linked statically against musl
# (Debian's musl-tools) wherever musl is installed, and against static glibc,
# as any other build, where it is not. Elsewhere than on Linux it changes
# nothing.
#
# Why: a static glibc program runs some 40,000 instructions before main,
# most of them scanning the environment for tunables and probing the cache
# sizes (each CPUID traps to the hypervisor on a virtual machine), and it is
# 760 KB. The same program on musl starts in under 1,500 instructions and
# is under 64 KiB, and scripts that call the tool once per value wait mostly
# for its start-up.
#
# How: g++ keeps compiling, with musl-gcc's driver settings, which swap in
# musl's headers, start files and libc. libstdc++'s headers come back for
# the header-only parts the program uses. They are configured for glibc,
# so __GLIBC_PREREQ is defined to 0: "no glibc of that version". No C++
# runtime is linked at all, so any use of one fails at link time.
# The program is linked static, at a fixed address, and compiled so
# (-fno-pie). Its code then addresses its tables directly, and the mode
# loops keep other values in the registers that would hold the tables'
# addresses: about two instructions a token less. Without exceptions
# nothing unwinds, so there are no unwind tables: 1 KB less, which saves
# a page of the file.
#
# -DUTF8HEX_USE_MUSL=OFF builds the static glibc program even where musl is
# installed.
option(UTF8HEX_USE_MUSL "Link the program against musl where it is installed" ON)
find_program(UTF8HEX_GXX g++)
# Where there is no C++ compiler at all, CMake would say only that: the
# line that installs g++ instead.
if(NOT UTF8HEX_GXX AND NOT CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
    find_program(UTF8HEX_ANY_CXX NAMES c++ clang++)
    if(NOT UTF8HEX_ANY_CXX)
        include(${CMAKE_CURRENT_LIST_DIR}/needs.cmake)
        utf8hex_missing("The release build compiles with g++" g++)
    endif()
endif()
find_file(UTF8HEX_MUSL_GCC_DRIVER_FILE musl-gcc.specs
          PATHS /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-musl /usr/lib/musl/lib
                /usr/local/musl/lib NO_DEFAULT_PATH)
if(UTF8HEX_GXX AND UTF8HEX_MUSL_GCC_DRIVER_FILE)
    execute_process(COMMAND ${UTF8HEX_GXX} -dumpversion OUTPUT_VARIABLE gxx_version
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${UTF8HEX_GXX} -dumpmachine OUTPUT_VARIABLE gxx_machine
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(libstdcxx_headers /usr/include/c++/${gxx_version})
    set(libstdcxx_target_headers /usr/include/${gxx_machine}/c++/${gxx_version})
endif()
if(UTF8HEX_USE_MUSL AND UTF8HEX_MUSL_GCC_DRIVER_FILE AND EXISTS "${libstdcxx_headers}"
   AND EXISTS "${libstdcxx_target_headers}")
    set(CMAKE_CXX_COMPILER ${UTF8HEX_GXX})
    set(CMAKE_CXX_FLAGS_INIT
        "-specs=${UTF8HEX_MUSL_GCC_DRIVER_FILE} -isystem ${libstdcxx_headers} -isystem ${libstdcxx_target_headers} '-D__GLIBC_PREREQ(a,b)=0' -fno-exceptions -fno-rtti -fno-pie -fno-asynchronous-unwind-tables")
    set(CMAKE_EXE_LINKER_FLAGS_INIT -static) # the link takes the compile flags too
    set(UTF8HEX_C_LIBRARY musl)
    # The start files around the program are GCC's (crtbeginT.o, crtend.o).
    set(UTF8HEX_LINKED_NOTICES musl=/usr/share/doc/musl/copyright
        gcc=/usr/share/doc/libgcc-s1/copyright)
elseif(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux" AND UTF8HEX_USE_MUSL)
    set(UTF8HEX_C_LIBRARY_NOTE "; install musl-tools for the faster musl build")
endif()
