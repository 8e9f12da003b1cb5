cmake_minimum_required(VERSION 3.25)
# Every C++ source of the project as the root's .clang-format lays it out. Run with
# -DKOREN=<the project's root> -DCLANG_FORMAT=<the program>.
set(priecinky app bench examples jadro komplex komplexna_matica matica platforma tests text_cisla
              vlakna)
set(subory "")
foreach(priecinok IN LISTS priecinky)
    file(GLOB_RECURSE najdene ${KOREN}/${priecinok}/*.cpp ${KOREN}/${priecinok}/*.h)
    list(APPEND subory ${najdene})
endforeach()
list(LENGTH subory pocet)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${subory}
                WORKING_DIRECTORY ${KOREN} RESULT_VARIABLE kod)
if(NOT kod EQUAL 0)
    message(FATAL_ERROR "Not as .clang-format lays it out (clang-format -i the files above)")
endif()
message(STATUS "${pocet} sources as .clang-format lays them out")
