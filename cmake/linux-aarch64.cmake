# ARM64 Linux, run here under qemu-aarch64.
set(FX_LINUX_ARCH aarch64)
set(FX_LINUX_MULTIARCH aarch64-linux-gnu)
set(FX_LINUX_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
