# cmake --install: the program with its bundled input beside it, the public headers under
# include/matice, the libraries, a package that find_package(matice CONFIG) finds, and the
# license and the README under share/doc/matice.
include(CMakePackageConfigHelpers)

if(TARGET matice)
    install(TARGETS matice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/inputs/MATICE.TXT
            DESTINATION ${CMAKE_INSTALL_BINDIR}/inputs)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Every library: those a program links (matice::konzola, komplex, matica, komplexna_matica)
# with their headers, and the layers below them that they take along.
get_property(kniznice GLOBAL PROPERTY MATICE_KNIZNICE)
list(REMOVE_ITEM kniznice matice_program)
install(TARGETS ${kniznice} EXPORT maticeTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/matice)

set(balik ${CMAKE_INSTALL_LIBDIR}/cmake/matice)
install(EXPORT maticeTargets NAMESPACE matice:: DESTINATION ${balik})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/maticeConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/maticeConfig.cmake INSTALL_DESTINATION ${balik})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/maticeConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/maticeConfig.cmake ${PROJECT_BINARY_DIR}/maticeConfigVersion.cmake
        DESTINATION ${balik})
