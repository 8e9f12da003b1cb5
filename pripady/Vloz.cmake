# Writes the table of cases (-DJSON=pripady.json) into a C++ source (-DCIEL=...), as raw string
# literals of a bounded length that the build compiles in.
file(READ ${JSON} text)
string(LENGTH "${text}" dlzka)
set(kusy "")
set(kusov 0)
set(Kus 4000)
foreach(od RANGE 0 ${dlzka} ${Kus})
    string(SUBSTRING "${text}" ${od} ${Kus} kus)
    if(kus STREQUAL "")
        continue()
    endif()
    string(APPEND kusy "    R\"pripady(${kus})pripady\",\n")
    math(EXPR kusov "${kusov} + 1")
endforeach()
file(WRITE ${CIEL}.novy
     "// Written by pripady/Vloz.cmake from pripady/pripady.json.\n"
     "#include <cstddef>\n#include <string_view>\n\nnamespace matice::Pripady {\n\n"
     "extern const std::string_view KusyTabulky[];\nextern const std::size_t PocetKusovTabulky;\n"
     "const std::string_view KusyTabulky[] = {\n${kusy}};\n"
     "const std::size_t PocetKusovTabulky = ${kusov};\n\n}  // namespace matice::Pripady\n")
file(COPY_FILE ${CIEL}.novy ${CIEL} ONLY_IF_DIFFERENT)
file(REMOVE ${CIEL}.novy)
