# cmake --install: the program with its bundled input beside it, the public headers under
# include/matice, the libraries, and a package that find_package(matice CONFIG) finds.
include(CMakePackageConfigHelpers)

install(TARGETS matice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/inputs/MATICE.TXT DESTINATION ${CMAKE_INSTALL_BINDIR}/inputs)

install(TARGETS matice_konzola matice_komplex matice_matica matice_komplexna_matica
        EXPORT maticeTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The headers that a program using the classes includes, and those they include in turn.
foreach(hlavicka app/Konzola.h komplex/Komplex.h matica/Matica.h matica/StvorcovaMatica.h
                 komplexna_matica/KomplexnaMatica.h)
    get_filename_component(priecinok ${hlavicka} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${hlavicka}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/matice/${priecinok})
endforeach()

set(balik ${CMAKE_INSTALL_LIBDIR}/cmake/matice)
install(EXPORT maticeTargets NAMESPACE matice:: DESTINATION ${balik})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/maticeConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/maticeConfig.cmake INSTALL_DESTINATION ${balik})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/maticeConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/maticeConfig.cmake ${PROJECT_BINARY_DIR}/maticeConfigVersion.cmake
        DESTINATION ${balik})
