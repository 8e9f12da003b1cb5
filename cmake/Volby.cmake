# The options of the project's own targets, on one INTERFACE target that each of them links
# privately: the language level, exact arithmetic, the warnings, and in a sanitizer or fuzz
# build the instrumentation. Its link options are on a second one, matice_volby_programu,
# which only the project's own executables link: a static library passes what it links on to
# the link of every program that uses it, so nothing of these reaches a project that uses the
# libraries, nor GoogleTest built from its sources.
add_library(matice_volby INTERFACE)
add_library(matice_volby_programu INTERFACE)
target_link_libraries(matice_volby_programu INTERFACE matice_volby)
target_compile_features(matice_volby INTERFACE cxx_std_20)
# Every printed digit follows from IEEE arithmetic done one rounding at a time, so no target
# may fuse a product into an addition, whatever -march or -O a user adds: target options come
# after CMAKE_CXX_FLAGS on the command line. platforma/PresnaAritmetika.h refuses -ffast-math,
# -Ofast and a wider evaluation in every source that computes. No public header computes
# inline, so a program that uses the libraries needs none of this.
if(MSVC)
    target_compile_options(matice_volby INTERFACE /W4 /fp:precise)
else()
    target_compile_options(matice_volby INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                  -Wnon-virtual-dtor -Woverloaded-virtual
                                                  -ffp-contract=off)
endif()

# MinGW-w64, native or cross: one executable that runs alone (no libstdc++, libgcc or
# winpthread DLL beside it); and since GCC does not realign the stack for 32- and 64-byte
# vector spills on Windows, where the stack is only 16-byte aligned, the assembler makes every
# aligned vector move an unaligned one, as fast on aligned data and safe on the rest.
if(MINGW)
    target_compile_options(matice_volby INTERFACE -Wa,-muse-unaligned-vector-move)
    target_link_options(matice_volby_programu INTERFACE -static)
endif()

# WebAssembly: the products on SIMD128 (unless MATICE_SIMD128 is off), and what every program of
# the build needs. Memory grows
# as the run asks, up to the 4 GiB that 32-bit addresses reach (the memory check counts with
# that), and the runtime ends with main, so that output without a final line break is written
# out. The programs that run under node (the program's own build and the tests) see the host's
# files and streams, and carry their module inside their script. MATICE_WEB_CAKANIE is for the
# program alone: its wait for input on a page unwinds the module's stack to the page and back
# (the platform layer's wait), which native exceptions can't share in this toolchain, so the
# program catches no exception there, and a failed allocation stops the run through the
# new-handler.
if(EMSCRIPTEN)
    if(MATICE_SIMD128)
        target_compile_options(matice_volby INTERFACE -msimd128)
    endif()
    set(MATICE_WEB_VOLBY -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB -sEXIT_RUNTIME=1)
    set(MATICE_WEB_CAKANIE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536)
    target_link_options(matice_volby_programu INTERFACE
        ${MATICE_WEB_VOLBY} -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/hostitel-node.js")
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer, any report fatal.
if(MATICE_ASAN)
    set(sanitizery -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    target_compile_options(matice_volby INTERFACE ${sanitizery} -fno-omit-frame-pointer)
    target_link_options(matice_volby_programu INTERFACE ${sanitizery})
endif()

# ThreadSanitizer, on its own (it cannot share a process with AddressSanitizer).
if(MATICE_TSAN)
    if(MATICE_ASAN)
        message(FATAL_ERROR "MATICE_TSAN and MATICE_ASAN exclude each other")
    endif()
    target_compile_options(matice_volby INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(matice_volby_programu INTERFACE -fsanitize=thread)
endif()

# Coverage for libFuzzer, on top of the sanitizers.
if(MATICE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT MATICE_ASAN)
        message(FATAL_ERROR "MATICE_FUZZ needs clang and MATICE_ASAN")
    endif()
    target_compile_options(matice_volby INTERFACE -fsanitize=fuzzer-no-link)
endif()

# matice_kniznica(NAZOV [INTERNA] ZDROJE files... [HLAVICKY files...] [VNUTORNE files...]): a
# library of the project, the target matice_NAZOV, which other projects know as matice::NAZOV, built with
# the options above. HLAVICKY are the headers that a program using the classes includes,
# installed under include/matice; VNUTORNE the headers that only this project's targets
# include. Both are found from the project's root, as "folder/Header.h".
function(matice_kniznica nazov)
    cmake_parse_arguments(PARSE_ARGV 1 volby "INTERNA" "" "ZDROJE;HLAVICKY;VNUTORNE")
    add_library(matice_${nazov} STATIC ${volby_ZDROJE})
    add_library(matice::${nazov} ALIAS matice_${nazov})
    # A Debug build's libraries are named apart, so that a Debug and a Release install can share
    # one prefix (MSVC's configurations do not mix).
    set_target_properties(matice_${nazov} PROPERTIES EXPORT_NAME ${nazov} DEBUG_POSTFIX d)
    target_include_directories(matice_${nazov} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    if(volby_HLAVICKY)
        target_sources(matice_${nazov} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}
                                              FILES ${volby_HLAVICKY})
    endif()
    if(volby_VNUTORNE)
        target_sources(matice_${nazov} PRIVATE FILE_SET vnutorne TYPE HEADERS
                                               BASE_DIRS ${PROJECT_SOURCE_DIR}
                                               FILES ${volby_VNUTORNE})
    endif()
    # The public headers need C++17 (string_view); the sources are C++20.
    target_compile_features(matice_${nazov} PUBLIC cxx_std_17)
    target_link_libraries(matice_${nazov} PRIVATE $<BUILD_INTERFACE:matice_volby>)
    # INTERNA: the program's own tools use it, nothing is installed of it.
    if(NOT volby_INTERNA)
        set_property(GLOBAL APPEND PROPERTY MATICE_KNIZNICE matice_${nazov})
    endif()
endfunction()
