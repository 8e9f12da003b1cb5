cmake_minimum_required(VERSION 3.25)
# Every C++ source of the project as the root's .clang-format lays it out: the files git keeps,
# or outside a checkout every .cpp and .h below the root but the builds' own (build*/), so
# that a new folder is covered without a word here. Run with -DKOREN=<the project's root>
# -DCLANG_FORMAT=<the program>.
find_program(GIT git)
set(subory "")
if(GIT AND EXISTS ${KOREN}/.git)
    execute_process(COMMAND ${GIT} ls-files --cached --others --exclude-standard -- "*.cpp" "*.h"
                    WORKING_DIRECTORY ${KOREN}
                    OUTPUT_VARIABLE zoznam RESULT_VARIABLE kod)
    if(kod EQUAL 0)
        string(REPLACE "\n" ";" subory "${zoznam}")
        list(FILTER subory EXCLUDE REGEX "^$")
        list(TRANSFORM subory PREPEND ${KOREN}/)
        # A file deleted but not yet committed is not there to lay out.
        set(jestvujuce "")
        foreach(subor IN LISTS subory)
            if(EXISTS ${subor})
                list(APPEND jestvujuce ${subor})
            endif()
        endforeach()
        set(subory ${jestvujuce})
    endif()
endif()
if(NOT subory)
    file(GLOB_RECURSE subory RELATIVE ${KOREN} ${KOREN}/*.cpp ${KOREN}/*.h)
    list(FILTER subory EXCLUDE REGEX "^(build[^/]*|[.][^/]*)/|/node_modules/")
    list(TRANSFORM subory PREPEND ${KOREN}/)
endif()
list(LENGTH subory pocet)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${subory}
                WORKING_DIRECTORY ${KOREN} RESULT_VARIABLE kod)
if(NOT kod EQUAL 0)
    message(FATAL_ERROR "Not as .clang-format lays it out (clang-format -i the files above)")
endif()
message(STATUS "${pocet} sources as .clang-format lays them out")
