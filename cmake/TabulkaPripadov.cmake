# Writes the table of cases (-DSUBOR=pripady.json) into a C++ source (-DCIEL=...) that defines
# matice::Pripady::Vsetky(): the cases as the JSON holds them, read with CMake's own reader and
# checked here, so that a malformed table fails the build, not a test.
cmake_minimum_required(VERSION 3.25)
file(READ ${SUBOR} json)

function(Zlyhaj sprava)
    message(FATAL_ERROR "${SUBOR}: ${sprava}")
endfunction()

# A JSON value as a C++ string literal: each line of the text a literal of its own, which the
# compiler joins (a compiler takes literals of a bounded length), and the characters that a
# literal cannot hold as they are escaped.
string(ASCII 1 2 3 4 5 6 7 8 11 12 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127
       riadiace)
function(Literal text vysledok)
    if(text MATCHES "[${riadiace}]")
        Zlyhaj("a control character other than a line break or a tab")
    endif()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\n" "\\n\"\n            \"" text "${text}")
    # A text that ends with its line break ends there, not in an empty literal.
    string(REGEX REPLACE "\n            \"\"$" "" text "\"${text}\"")
    if(text STREQUAL "")
        set(text "\"\"")
    endif()
    set(${vysledok} "${text}" PARENT_SCOPE)
endfunction()

# A member of case `i` that is a string; `povinny`: it must be there.
function(Retazec i kluc povinny vysledok)
    string(JSON typ ERROR_VARIABLE chyba TYPE "${json}" pripady ${i} ${kluc})
    if(chyba)
        if(povinny)
            Zlyhaj("case ${i} has no ${kluc}")
        endif()
        set(${vysledok} "" PARENT_SCOPE)
        return()
    endif()
    if(NOT typ STREQUAL "STRING")
        Zlyhaj("case ${i}: ${kluc} is not a string")
    endif()
    string(JSON hodnota GET "${json}" pripady ${i} ${kluc})
    set(${vysledok} "${hodnota}" PARENT_SCOPE)
endfunction()

string(JSON pocet ERROR_VARIABLE chyba LENGTH "${json}" pripady)
if(chyba)
    Zlyhaj("${chyba}")
endif()
set(pripady "")
set(nazvy "")
math(EXPR posledny "${pocet} - 1")
foreach(i RANGE ${posledny})
    Retazec(${i} nazov TRUE nazov)
    # Names that serve as test names, file names and options.
    if(NOT nazov MATCHES "^[a-z0-9_]+$")
        Zlyhaj("the name \"${nazov}\" is not letters, digits and underscores")
    endif()
    if(nazov IN_LIST nazvy)
        Zlyhaj("the name ${nazov} twice")
    endif()
    list(APPEND nazvy ${nazov})
    Retazec(${i} popis TRUE popis)
    Retazec(${i} otvoreny FALSE otvoreny)
    Retazec(${i} zadania TRUE zadania)
    string(JSON typ ERROR_VARIABLE chyba TYPE "${json}" pripady ${i} vstup)
    if(chyba)
        Zlyhaj("case ${nazov} has no vstup (null: no file)")
    elseif(typ STREQUAL "NULL")
        set(vstup "std::nullopt")
    else()
        Retazec(${i} vstup TRUE vstup)
        Literal("${vstup}" vstup)
    endif()
    foreach(pole nazov popis otvoreny zadania)
        Literal("${${pole}}" ${pole})
    endforeach()
    string(APPEND pripady "        {${nazov},\n         ${popis},\n         ${otvoreny},\n"
                          "         ${vstup},\n         ${zadania}},\n")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/ZapisZdroja.cmake)
cmake_path(GET SUBOR FILENAME meno)
string(CONCAT zdroj
     "// Written by cmake/TabulkaPripadov.cmake from ${meno}.\n"
     "#include <optional>\n#include <vector>\n\n#include \"pripady/Pripady.h\"\n\n"
     "namespace matice::Pripady {\n\n"
     "const std::vector<Pripad>& Vsetky() {\n"
     "    static const std::vector<Pripad> pripady = {\n${pripady}    };\n"
     "    return pripady;\n}\n\n}  // namespace matice::Pripady\n")
ZapisZdroja(${CIEL} "${zdroj}")
