# The guard against fused multiply-adds must fail on an object that holds them: compiles
# Fuzia.cpp with contraction on (KOMPILATOR, VOLBY), then runs the guard with the
# instruction set's own OBJDUMP and fails when the guard passes.
set(objekt ${CMAKE_CURRENT_BINARY_DIR}/fuzia-${NAZOV}.o)
execute_process(COMMAND ${KOMPILATOR} -O2 -ffp-contract=fast ${VOLBY} -c ${ZDROJ} -o ${objekt}
                RESULT_VARIABLE stav)
if(NOT stav EQUAL 0)
    message(FATAL_ERROR "${KOMPILATOR} could not compile ${ZDROJ}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DKNIZNICE=${objekt} -P ${STRAZ}
                RESULT_VARIABLE stav OUTPUT_VARIABLE vystup ERROR_VARIABLE chyby)
file(REMOVE ${objekt})
if(stav EQUAL 0)
    message(FATAL_ERROR "the guard passed a fused object: ${vystup}")
endif()
if(NOT chyby MATCHES "a fused multiply-add in the matrix code")
    message(FATAL_ERROR "the guard failed for another reason: ${chyby}")
endif()
message(STATUS "the guard found it: ${chyby}")
