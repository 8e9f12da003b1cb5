# Fails when the compiled matrix code holds any fused multiply-add instruction: the printed
# digits rely on every product being rounded before it is added.
execute_process(COMMAND ${OBJDUMP} -d ${KNIZNICE} OUTPUT_VARIABLE kod RESULT_VARIABLE stav)
if(NOT stav EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${KNIZNICE}")
endif()
string(REGEX MATCH "[ \t]vf(n?m(add|sub)|maddsub|msubadd)[0-9a-z]*[ \t][^\n]*" fma "${kod}")
if(fma)
    message(FATAL_ERROR "a fused multiply-add in the matrix code: ${fma}")
endif()
string(LENGTH "${kod}" dlzka)
message(STATUS "no fused multiply-add in ${dlzka} characters of disassembly")
