# 32-bit x86 Linux, run here under qemu-i386.
set(FX_LINUX_ARCH i686)
set(FX_LINUX_MULTIARCH i386-linux-gnu)
# On a 32-bit processor without AVX2 (a Core Duo): qemu 7.2 gathers wrongly (the conversion's AVX2
# kernel gets an entry wrong under qemu-x86_64 as well, and is right on a real processor).
set(FX_LINUX_QEMU qemu-i386 -cpu coreduo)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
