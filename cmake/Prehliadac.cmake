# Chromium and the driver that the page's tests and the browser benchmark use: the browser is
# the one installed (MATICE_CHROMIUM), never one that a package downloads; the driver
# (playwright-core, tests/prehliadac) comes from the npm registry, pinned with its checksum by
# the lock file, into the build tree. Sets MATICE_PREHLIADAC_MODULY to its node_modules, or
# leaves it empty where chromium or npm is missing.
include_guard(GLOBAL)
find_program(MATICE_CHROMIUM NAMES chromium chromium-browser NO_CMAKE_FIND_ROOT_PATH)
find_program(MATICE_NPM npm NO_CMAKE_FIND_ROOT_PATH)
set(MATICE_PREHLIADAC_MODULY "")
if(MATICE_CHROMIUM AND MATICE_NPM)
    set(ciel ${PROJECT_BINARY_DIR}/prehliadac)
    set(zdroj ${PROJECT_SOURCE_DIR}/tests/prehliadac)
    add_custom_command(OUTPUT ${ciel}/node_modules/.package-lock.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ciel}
        COMMAND ${CMAKE_COMMAND} -E copy ${zdroj}/package.json ${zdroj}/package-lock.json ${ciel}
        COMMAND ${MATICE_NPM} ci --prefix ${ciel} --ignore-scripts --no-audit --no-fund
        DEPENDS ${zdroj}/package.json ${zdroj}/package-lock.json)
    add_custom_target(prehliadac_ovladac ALL DEPENDS ${ciel}/node_modules/.package-lock.json)
    set(MATICE_PREHLIADAC_MODULY ${ciel}/node_modules)
else()
    message(WARNING "chromium or npm not found: the page's browser tests and benchmark are left out")
endif()
