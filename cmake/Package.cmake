# A Debian package of the installation (cpack -G DEB in the build folder, or
# cmake --build build --target package): the programs, the shared files, the
# desktop entry, MIME type, icons, metadata, manual pages and completion,
# installed under /usr. The libraries it needs are found by dpkg-shlibdeps
# from the programs themselves; the desktop's caches are refreshed by dpkg's
# own triggers on the folders they watch.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VELK developers <velk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-dimensional finite-element workbench on triangle meshes")
set(CPACK_PACKAGE_DESCRIPTION
    "VELK analyses structural plates, acoustics (Helmholtz), steady heat and potential flow on linear\n triangle meshes, in a window (velk) or on the command line (velk-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries the programs link, but what they use at run time: Mesa's
# drivers for the view, the Japanese font of the window, mpirun for
# several processes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openmpi-bin")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
