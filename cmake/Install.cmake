include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/quellbrin)

install(TARGETS quellbrin EXPORT quellbrin INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/quellbrin TYPE INCLUDE)
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quellbrin)

install(EXPORT quellbrin NAMESPACE quellbrin:: FILE quellbrinConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(quellbrinConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quellbrinConfigVersion.cmake DESTINATION ${package_dir})

# The pkg-config file finds everything from its own place, so `cmake --install --prefix` works.
foreach(dir LIBDIR INCLUDEDIR DATADIR)
    file(RELATIVE_PATH pc_${dir} ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_${dir}})
endforeach()
configure_file(cmake/quellbrin.pc.in quellbrin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quellbrin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
