# Fails when the compiled matrix code holds any fused multiply-add instruction: the printed
# digits rely on every product being rounded before it is added. OBJDUMP must be the
# disassembler of the code's own toolchain; code of an instruction set this guard does not
# know fails too, since it could not be checked.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -d ${KNIZNICE} OUTPUT_VARIABLE kod RESULT_VARIABLE stav)
if(NOT stav EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${KNIZNICE}")
endif()

# The fused forms of each instruction set, scalar and vector, as objdump spells them.
#   x86: the vfmadd, vfmsub, vfnmadd, vfnmsub, vfmaddsub and vfmsubadd families (FMA3, FMA4)
#   AArch64: fmadd, fmsub, fnmadd, fnmsub, and fmla, fmls with their long and negated forms
#   WebAssembly: the relaxed SIMD's fused forms under each of their names so far
set(x86_64 "vf(n?m(add|sub)|maddsub|msubadd)[0-9a-z]*")
set(aarch64 "f(n?m(add|sub)|n?ml[as][l2]*)")
set(wasm "f(32x4|64x2)[.](relaxed_)?(n?fm[as]|n?madd|qfm[as])")
set(formaty_x86_64 "elf64-x86-64" "pe-x86-64" "pei-x86-64")
set(formaty_aarch64 "elf64-littleaarch64" "elf64-bigaarch64")
set(formaty_wasm "wasm")

string(REGEX MATCHALL "file format [^\n]+" formaty "${kod}")
if(NOT formaty)
    message(FATAL_ERROR "no object in ${KNIZNICE}")
endif()
list(REMOVE_DUPLICATES formaty)
set(sady "")
foreach(format IN LISTS formaty)
    string(REPLACE "file format " "" format "${format}")
    string(STRIP "${format}" format)
    set(znama "")
    foreach(sada x86_64 aarch64 wasm)
        if(format IN_LIST formaty_${sada})
            set(znama ${sada})
        endif()
    endforeach()
    if(NOT znama)
        message(FATAL_ERROR "code of an instruction set the guard does not know: ${format}")
    endif()
    list(APPEND sady ${znama})
endforeach()
list(REMOVE_DUPLICATES sady)

foreach(sada IN LISTS sady)
    # The mnemonic ends its line where the instruction has no operands (WebAssembly).
    string(REGEX MATCH "[ \t]${${sada}}([ \t][^\n]*)?(\n|$)" fma "${kod}")
    if(fma)
        message(FATAL_ERROR "a fused multiply-add in the matrix code: ${fma}")
    endif()
endforeach()
string(LENGTH "${kod}" dlzka)
message(STATUS "no fused multiply-add (${sady}) in ${dlzka} characters of disassembly")
