cmake_minimum_required(VERSION 3.25)
# The writer of the table of cases (cmake/TabulkaPripadov.cmake) takes a table as pripady.json
# holds one, its escapes and a missing file included, and refuses each kind of malformed
# one. Run with -DKOREN=<the project's root> -DPRIECINOK=<a folder of its own>.
set(spravna [=[{"pripady": [
  {"nazov": "a_1", "popis": "p\u00e1r \"slov\"; a\\b", "vstup": "1 1\n2\r\n\t3", "zadania": "3\n"},
  {"nazov": "b", "popis": "x", "otvoreny": "preco", "vstup": null, "zadania": ""}]}]=])
set(zle
    [=[{"pripady": [{"nazov": "a", "popis": "x", "vstup": null}]}]=]
    [=[{"pripady": [{"popis": "x", "vstup": null, "zadania": ""}]}]=]
    [=[{"pripady": [{"nazov": "A b", "popis": "x", "vstup": null, "zadania": ""}]}]=]
    [=[{"pripady": [{"nazov": "a", "popis": "x", "vstup": null, "zadania": ""},
                    {"nazov": "a", "popis": "y", "vstup": null, "zadania": ""}]}]=]
    [=[{"pripady": [{"nazov": "a", "popis": "x", "zadania": ""}]}]=]
    [=[{"pripady": [{"nazov": "a", "popis": "x", "vstup": 1, "zadania": ""}]}]=]
    [=[{"pripady": [{"nazov": "a", "popis": "x", "vstup": "\u0001", "zadania": ""}]}]=]
    [=[{"pripady": [{"nazov": "a"]}]=])
file(MAKE_DIRECTORY ${PRIECINOK})

function(Napis text kod)
    file(WRITE ${PRIECINOK}/pripady.json "${text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSUBOR=${PRIECINOK}/pripady.json
                            -DCIEL=${PRIECINOK}/Tabulka.cpp
                            -P ${KOREN}/cmake/TabulkaPripadov.cmake
                    RESULT_VARIABLE vysledok OUTPUT_QUIET ERROR_VARIABLE chyby)
    set(${kod} ${vysledok} PARENT_SCOPE)
    set(chyby "${chyby}" PARENT_SCOPE)
endfunction()

Napis("${spravna}" kod)
if(NOT kod EQUAL 0)
    message(FATAL_ERROR "a sound table refused: ${chyby}")
endif()
file(READ ${PRIECINOK}/Tabulka.cpp tabulka)
foreach(cast [["pár \"slov\"; a\\b"]] [["1 1\n"]] [["2\r\n"]] [["\t3"]] "std::nullopt"
             [["preco"]])
    string(FIND "${tabulka}" "${cast}" kde)
    if(kde EQUAL -1)
        message(FATAL_ERROR "the table lacks ${cast}:\n${tabulka}")
    endif()
endforeach()
foreach(text IN LISTS zle)
    Napis("${text}" kod)
    if(kod EQUAL 0)
        message(FATAL_ERROR "a malformed table taken: ${text}")
    endif()
endforeach()
list(LENGTH zle pocet)
message(STATUS "a sound table written, ${pocet} malformed ones refused")
