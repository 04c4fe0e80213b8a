# Shared part of the MinGW-w64 toolchain files: set GRUMBOX_MINGW_TRIPLE first.
#
# The compilers are Debian's posix-thread variants, so the C++ thread library is
# complete; its runtime is linked statically like everything else (see
# WindowsBuild.cmake). Libraries are searched in the compiler's own sysroot
# (zlib) and in the project's MinGW prefix, where tools/install-windows-deps.sh
# puts libpng: $GRUMBOX_MINGW_PREFIX/<triple>, by default /opt/grumbox-mingw.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${GRUMBOX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRUMBOX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GRUMBOX_MINGW_TRIPLE}-windres)

if(DEFINED ENV{GRUMBOX_MINGW_PREFIX})
  set(GRUMBOX_MINGW_PREFIX "$ENV{GRUMBOX_MINGW_PREFIX}")
else()
  set(GRUMBOX_MINGW_PREFIX /opt/grumbox-mingw)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${GRUMBOX_MINGW_TRIPLE} ${GRUMBOX_MINGW_PREFIX}/${GRUMBOX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, one Wine start per program.
set(CMAKE_CROSSCOMPILING_EMULATOR bash "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")
