# Toolchain of the builds for Linux on other processors: Zig's C and C++
# compilers for the preset's target, with Zig's own musl. (GoogleTest's
# sources enable C too, which must find this target's compiler, not the
# host's or none.) Every program is static,
# so each is as small and starts as fast as the x86-64 one, and qemu needs
# no foreign libraries to run the tests. qemu's user mode
# (qemu-user-static) runs each test, or the machine itself where it runs
# the target (x86 on x86-64). A build without tests needs no qemu.
#
# The preset names the target in UTF8HEX_LINUX_TARGET, as Zig names it
# (aarch64-linux-musl, ...): its first part is the processor, as qemu names
# it too. UTF8HEX_DEBIAN_ARCH and UTF8HEX_RPM_ARCH name the architecture
# for the packages (packaging/deb/deb.cmake, packaging/rpm/rpm.cmake).
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${UTF8HEX_LINUX_TARGET}")
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)
set(CMAKE_C_COMPILER ${UTF8HEX_ZIG} cc -target ${UTF8HEX_LINUX_TARGET})
set(CMAKE_CXX_COMPILER ${UTF8HEX_ZIG} c++ -target ${UTF8HEX_LINUX_TARGET})
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Zig has no strip; LLVM's strips any target's programs.
find_program(CMAKE_STRIP NAMES llvm-strip llvm-strip-14)
if(NOT CMAKE_STRIP)
    utf8hex_missing("This preset strips its programs with LLVM's strip" llvm)
endif()
set(UTF8HEX_C_LIBRARY musl)
set(UTF8HEX_C_LIBRARY_NOTE "; Zig's own")
list(APPEND UTF8HEX_LINKED_NOTICES "musl=${zig_dir}/lib/libc/musl/COPYRIGHT")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES UTF8HEX_LINUX_TARGET)
if(NOT (CMAKE_SYSTEM_PROCESSOR STREQUAL "x86" AND CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL "x86_64")
   AND NOT (DEFINED BUILD_TESTING AND NOT BUILD_TESTING))
    find_program(UTF8HEX_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR}-static)
    if(NOT UTF8HEX_EMULATOR)
        utf8hex_missing("This preset runs its tests with qemu-${CMAKE_SYSTEM_PROCESSOR}-static"
                        qemu-user-static)
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${UTF8HEX_EMULATOR})
endif()
