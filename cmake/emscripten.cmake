# The WebAssembly program with emscripten (Debian's package emscripten, or any other install
# whose emcc is on PATH): its own toolchain file, found beside emcc.
find_program(MATICE_EMCC emcc REQUIRED)
file(REAL_PATH "${MATICE_EMCC}" emcc)
get_filename_component(koren_emscripten "${emcc}" DIRECTORY)
include("${koren_emscripten}/cmake/Modules/Platform/Emscripten.cmake")

# Debian's emscripten finds the node modules of its JavaScript optimizer, which every optimized
# link runs, only through NODE_PATH.
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
    set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
