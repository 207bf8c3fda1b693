# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads,
# so std::thread and std::mutex work):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Packages: g++-mingw-w64-x86-64-posix (and wine64 to run the results).
# A prefix for target libraries (for example a Qt built for mingw) can be added
# with -DCMAKE_PREFIX_PATH=...; it is searched as part of the target's root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PITCH_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PITCH_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PITCH_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PITCH_MINGW_TRIPLET}-windres)

# Target headers and libraries come from the mingw root (and any prefix given);
# programs run during the build come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PITCH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs built for Windows run through Wine under ctest, unless another
# emulator is given (-DCMAKE_CROSSCOMPILING_EMULATOR=..., as the Windows test
# script does).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(PITCH_WINE_PROGRAM NAMES wine64 wine PATHS /usr/lib/wine)
  if(PITCH_WINE_PROGRAM)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PITCH_WINE_PROGRAM})
  endif()
endif()

# The GCC, standard C++ and winpthread runtimes are linked in, so a program
# runs without mingw's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
