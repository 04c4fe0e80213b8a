# Windows builds (MinGW-w64, cmake/toolchain-*.cmake): the plug-in and every
# test program carry the C and C++ runtimes, libpng and zlib inside them and
# need only Windows' own DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)

# Static archives only: MinGW's zlib package also ships an import library.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# libpng, built by tools/install-windows-deps.sh, for the GUI toolkit: link
# PNG::PNG (it brings ZLIB::ZLIB), the same target find_package(PNG) gives on
# Linux.
find_package(PNG 1.6 REQUIRED)
