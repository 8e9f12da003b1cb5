# Compiles the guard of exact arithmetic with the options in VOLBY (a list) and fails unless
# the compiler refuses it with the guard's own message.
execute_process(COMMAND ${KOMPILATOR} ${VOLBY} -fsyntax-only -x c++ ${HLAVICKA}
                RESULT_VARIABLE stav ERROR_VARIABLE chyby OUTPUT_QUIET)
if(stav EQUAL 0)
    message(FATAL_ERROR "compiled with ${VOLBY}: the guard let it through")
endif()
if(NOT chyby MATCHES "The printed digits")
    message(FATAL_ERROR "refused with ${VOLBY}, but not by the guard:\n${chyby}")
endif()
message(STATUS "refused with ${VOLBY}")
