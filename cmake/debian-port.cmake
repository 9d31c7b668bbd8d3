# SPDX-License-Identifier: MIT
# Cross-compiles for one of Debian's release architectures (PIXLAND_PORT_ARCH: i386, armhf,
# arm64, ppc64el or s390x) with Debian's cross compiler for it and a sysroot unpacked from that
# architecture's downloaded packages (build-sysroot-ARCH/, made by scripts/ports.sh): nothing of
# the other architecture is installed into the build machine. Programs the build and the tests
# run (test discovery among them) run under qemu-user, with the sysroot as their root.
#
#   bash scripts/ports.sh ARCH        (makes the sysroot, then configures with the preset port-ARCH)
if(NOT PIXLAND_PORT_ARCH)
  message(FATAL_ERROR "PIXLAND_PORT_ARCH names the Debian architecture to build for")
endif()
# try_compile's projects see the architecture too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIXLAND_PORT_ARCH)

# Debian's name: the compilers' prefix, the multiarch folder, CMake's processor and qemu-user's
# program.
set(PIXLAND_PORTS
  "i386 i686-linux-gnu i386-linux-gnu i686 qemu-i386"
  "armhf arm-linux-gnueabihf arm-linux-gnueabihf armv7l qemu-arm"
  "arm64 aarch64-linux-gnu aarch64-linux-gnu aarch64 qemu-aarch64"
  "ppc64el powerpc64le-linux-gnu powerpc64le-linux-gnu ppc64le qemu-ppc64le"
  "s390x s390x-linux-gnu s390x-linux-gnu s390x qemu-s390x")
foreach(Port IN LISTS PIXLAND_PORTS)
  string(REPLACE " " ";" Fields "${Port}")
  list(GET Fields 0 Arch)
  if(Arch STREQUAL PIXLAND_PORT_ARCH)
    list(GET Fields 1 Prefix)
    list(GET Fields 2 Multiarch)
    list(GET Fields 3 Processor)
    list(GET Fields 4 Emulator)
  endif()
endforeach()
if(NOT Prefix)
  message(FATAL_ERROR "no port to the architecture '${PIXLAND_PORT_ARCH}': i386, armhf, arm64, ppc64el or s390x")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${Processor})
set(CMAKE_C_COMPILER ${Prefix}-gcc)
set(CMAKE_CXX_COMPILER ${Prefix}-g++)
get_filename_component(CMAKE_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-sysroot-${PIXLAND_PORT_ARCH}" ABSOLUTE)
if(NOT IS_DIRECTORY "${CMAKE_SYSROOT}/usr/lib/${Multiarch}")
  message(FATAL_ERROR "no sysroot for ${PIXLAND_PORT_ARCH} in ${CMAKE_SYSROOT}: bash scripts/ports.sh ${PIXLAND_PORT_ARCH} makes it")
endif()
set(CMAKE_LIBRARY_ARCHITECTURE ${Multiarch})
# Libraries, headers and CMake packages from the sysroot only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/${Multiarch}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(CMAKE_CROSSCOMPILING_EMULATOR ${Emulator} -L ${CMAKE_SYSROOT})
