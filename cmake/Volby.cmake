# The options of the project's own targets, on one INTERFACE target that each of them links
# privately: the warnings, and in a sanitizer or fuzz build the instrumentation. Nothing of it
# reaches a project that uses the libraries, nor GoogleTest built from its sources.
add_library(matice_volby INTERFACE)
if(MSVC)
    target_compile_options(matice_volby INTERFACE /W4)
else()
    target_compile_options(matice_volby INTERFACE -Wall -Wextra -Wpedantic)
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer, any report fatal.
if(MATICE_SANITIZERY)
    set(sanitizery -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(matice_volby INTERFACE ${sanitizery} -fno-omit-frame-pointer)
    target_link_options(matice_volby INTERFACE ${sanitizery})
endif()

# Coverage for libFuzzer, on top of the sanitizers.
if(MATICE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT MATICE_SANITIZERY)
        message(FATAL_ERROR "MATICE_FUZZ needs clang and MATICE_SANITIZERY")
    endif()
    target_compile_options(matice_volby INTERFACE -fsanitize=fuzzer-no-link)
endif()
