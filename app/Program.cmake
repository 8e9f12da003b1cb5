# The top of the house: the run of the program over both kinds of matrix, and the
# executable. Only the executable, the tests and the benchmarks link matice::program.
set(priecinok ${CMAKE_CURRENT_LIST_DIR})
matice_kniznica(program ${priecinok}/Program.cpp ${priecinok}/Vstup.cpp
                        ${priecinok}/ZostavCestu.cpp)
target_link_libraries(matice_program PUBLIC matice::komplexna_matica matice::matica
                                            matice::konzola)

add_executable(matice ${priecinok}/main.cpp)
target_link_libraries(matice PRIVATE matice::program matice_volby)

# The program reads inputs/MATICE.TXT beside itself: keep a copy there, fresh whenever the
# bundled file changes.
set(vstupy ${PROJECT_SOURCE_DIR}/inputs/MATICE.TXT)
set_target_properties(matice PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
    LINK_DEPENDS ${vstupy}
)
add_custom_command(TARGET matice POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/inputs
            $<TARGET_FILE_DIR:matice>/inputs
)
