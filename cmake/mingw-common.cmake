# Cross build of the Windows programs with mingw-w64 (posix threads: GoogleTest needs std::mutex).
# Included by the per-architecture toolchain files, which set VANTREL_MINGW_TRIPLE and
# VANTREL_WINE_LOADER first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VANTREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTREL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VANTREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: the programs run on a bare Windows (and under Wine) without mingw DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine, through the loader of this architecture: /usr/bin/wine picks the
# 32-bit loader whenever it is installed, even where the machine cannot run it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTREL_WINE_LOADER})
