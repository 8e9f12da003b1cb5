# Writes a text file (-DSUBOR=...) into a C++ source (-DCIEL=...) as raw string literals of a
# bounded length that the build compiles in: in the namespace -DPRIESTOR, the array -DKUSY of
# its pieces and their count -DPOCET (a compiler takes string literals of a bounded length).
file(READ ${SUBOR} text)
string(LENGTH "${text}" dlzka)
set(kusy "")
set(kusov 0)
set(Kus 4000)
foreach(od RANGE 0 ${dlzka} ${Kus})
    string(SUBSTRING "${text}" ${od} ${Kus} kus)
    if(kus STREQUAL "")
        continue()
    endif()
    string(APPEND kusy "    R\"vlozeny(${kus})vlozeny\",\n")
    math(EXPR kusov "${kusov} + 1")
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/ZapisZdroja.cmake)
cmake_path(GET SUBOR FILENAME meno)
string(CONCAT zdroj
     "// Written by cmake/VlozText.cmake from ${meno}.\n"
     "#include <cstddef>\n#include <string_view>\n\nnamespace ${PRIESTOR} {\n\n"
     "extern const std::string_view ${KUSY}[];\nextern const std::size_t ${POCET};\n"
     "const std::string_view ${KUSY}[] = {\n${kusy}};\n"
     "const std::size_t ${POCET} = ${kusov};\n\n}  // namespace ${PRIESTOR}\n")
ZapisZdroja(${CIEL} "${zdroj}")
