# Cross compiling for Linux on another processor with Debian's cross g++ (FX_LINUX_ARCH: i686 or
# aarch64), against the libraries Debian's multiarch installs for it (FX_LINUX_MULTIARCH: e.g.
# libgtest-dev:i386 in /usr/lib/i386-linux-gnu). Its programs run here under qemu-user, which
# CMake and CTest put before them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${FX_LINUX_ARCH})
set(CMAKE_C_COMPILER ${FX_LINUX_ARCH}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${FX_LINUX_ARCH}-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${FX_LINUX_MULTIARCH})
set(CMAKE_CROSSCOMPILING_EMULATOR ${FX_LINUX_QEMU})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${FX_LINUX_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
# The compiler looks in the multiarch folders after its own: a library's flags must not put them
# first (the host's C library headers before the cross compiler's).
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} /usr/include/${FX_LINUX_MULTIARCH}:/usr/include)
