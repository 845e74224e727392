# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 cross compiler.
# The posix-threads variant is used: Qt needs std::thread and friends.
# KESTRIVA_WINDOWS_PREFIXES (a ;-list, optional) names the folders that hold
# the cross-built Qt and libsodium, so find_package and pkg-config find them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRIVA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRIVA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRIVA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRIVA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KESTRIVA_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KESTRIVA_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Pass the prefixes on to try_compile projects as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KESTRIVA_WINDOWS_PREFIXES)

set(CMAKE_FIND_ROOT_PATH /usr/${KESTRIVA_MINGW_TRIPLE} ${KESTRIVA_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads only the cross-built libraries' .pc files.
set(kestriva_pc_dirs "")
foreach(prefix IN LISTS KESTRIVA_WINDOWS_PREFIXES)
    list(APPEND kestriva_pc_dirs ${prefix}/lib/pkgconfig)
endforeach()
list(JOIN kestriva_pc_dirs ":" kestriva_pc_path)
set(ENV{PKG_CONFIG_LIBDIR} "${kestriva_pc_path}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
