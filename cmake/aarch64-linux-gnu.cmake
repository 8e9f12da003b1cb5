# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler (package
# g++-aarch64-linux-gnu), the tests run under qemu-user (package qemu-user). Linked
# statically, so that qemu needs no ARM libraries beside the programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MATICE_CIEL aarch64-linux-gnu)
find_program(CMAKE_C_COMPILER NAMES ${MATICE_CIEL}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${MATICE_CIEL}-g++ REQUIRED)
find_program(CMAKE_CROSSCOMPILING_EMULATOR NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/${MATICE_CIEL})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
