# The browsers that the page's tests and the browser's benchmark drive: the ones installed
# (MATICE_CHROMIUM, MATICE_FIREFOX), never one that a package downloads. Their driver
# (puppeteer-core, with axe-core; prehliadac/) comes from the npm registry, pinned with its
# checksums by the lock file, and is installed when the tests run, by the test
# prehliadac.ovladace, which every test that needs it requires (fixture `prehliadac`): the site
# builds without a network. Where the driver cannot be installed, those tests say so and are
# skipped. MATICE_PREHLIADAC_MODULY is the driver's node_modules.
include_guard(GLOBAL)
find_program(MATICE_CHROMIUM NAMES chromium chromium-browser NO_CMAKE_FIND_ROOT_PATH)
find_program(MATICE_FIREFOX NAMES firefox-esr firefox NO_CMAKE_FIND_ROOT_PATH)
find_program(MATICE_NPM npm NO_CMAKE_FIND_ROOT_PATH)
foreach(prehliadac MATICE_CHROMIUM MATICE_FIREFOX)
    if(NOT ${prehliadac})
        set(${prehliadac} "")
    endif()
endforeach()
set(MATICE_PREHLIADAC_MODULY ${PROJECT_BINARY_DIR}/prehliadac/node_modules)
# node: the WebAssembly build's own emulator, or the machine's for a native build's tests.
if(EMSCRIPTEN)
    set(MATICE_NODE ${CMAKE_CROSSCOMPILING_EMULATOR})
else()
    find_program(MATICE_NODE NAMES node nodejs REQUIRED)
endif()
add_test(NAME prehliadac.ovladace
         COMMAND ${MATICE_NODE} ${PROJECT_SOURCE_DIR}/prehliadac/ovladace.js
                 ${PROJECT_BINARY_DIR}/prehliadac)
set_tests_properties(prehliadac.ovladace PROPERTIES
    LABELS "e2e;bench" SKIP_RETURN_CODE 77 FIXTURES_SETUP prehliadac TIMEOUT 600
    ENVIRONMENT "MATICE_NPM=${MATICE_NPM}")
