# Cross-building the Windows edition (64-bit Windows 10/11) on Debian with
# mingw-w64, the POSIX-threads flavour that C++ threads need:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
# Programs are linked statically: the .exe needs no DLL beside it. ctest runs
# the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A library of ours too (the tests' stand-in for HTML Help) needs none of
# the compiler's libraries beside it.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE})

# The libraries built for Windows by scripts/setup-windows.sh (libxml2,
# GoogleTest, CLI11's headers), searched as if they were the system's; and
# pkg-config finds only theirs.
get_filename_component(windows_deps ${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps/prefix ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${windows_deps})
set(ENV{PKG_CONFIG_LIBDIR} ${windows_deps}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
