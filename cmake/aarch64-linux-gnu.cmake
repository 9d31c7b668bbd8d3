# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit ARM Linux on a Debian machine of another architecture: Debian's cross
# toolchain (g++-aarch64-linux-gnu), the arm64 multiarch libraries beside the host's
# (dpkg --add-architecture arm64), and the host's own Qt tools (moc, uic, rcc). Programs the build
# or the tests run (test discovery, the icon converter) run under qemu-user.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries from /usr/lib/aarch64-linux-gnu, headers from /usr/include: multiarch needs no sysroot.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# Qt's tools, and their CMake packages, for the build machine.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE TRIANGLE_BUILD_MULTIARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${TRIANGLE_BUILD_MULTIARCH}/cmake)
