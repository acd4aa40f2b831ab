# Installation into any prefix (cmake --install BUILD --prefix PREFIX, or
# scripts/install.sh): the programs in bin/, what they read at run time in
# share/velk/ (help pages, icons, the examples), and the desktop entry, the
# MIME type of .velk projects and the application icon where a freedesktop
# desktop looks for them.
include(GNUInstallDirs)

# velk-gmsh-reader beside them: the programs look for it in their own folder.
set(velk_programs velk-cli velk-gmsh-reader)
if(TARGET velk)
  list(APPEND velk_programs velk velk-screenshot)
endif()
install(TARGETS ${velk_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# share/velk mirrors the checkout's res/, so that the programs find the same
# files relative to themselves (model/ShareFolder.cpp).
set(velk_share ${CMAKE_INSTALL_DATADIR}/velk)
install(DIRECTORY res/manual DESTINATION ${velk_share})
file(GLOB velk_icons CONFIGURE_DEPENDS res/icons/*.xpm res/icons/*.png)
install(FILES ${velk_icons} DESTINATION ${velk_share}/icons)
file(GLOB velk_examples CONFIGURE_DEPENDS examples/*.velk examples/*.vor examples/*.txt examples/*.geo examples/*.md)
list(FILTER velk_examples EXCLUDE REGEX "/CMakeLists\\.txt$")
install(FILES ${velk_examples} DESTINATION ${velk_share}/examples)

install(FILES res/desktop/velk-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velk.xml)
foreach(size 16 22 24 32 48 64 128 256)
  foreach(context apps mimetypes)
    set(name velk)
    if(context STREQUAL "mimetypes")
      set(name application-x-velk)
    endif()
    install(FILES res/icons/velk-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context}
            RENAME ${name}.png)
  endforeach()
endforeach()

# The desktop entry names the installed program by its full path, which is
# known only when installing (the prefix may be given then).
if(TARGET velk)
  install(CODE "set(velk_desktop_template \"${PROJECT_SOURCE_DIR}/res/desktop/velk.desktop.in\")
    set(velk_desktop_staging_root \"${PROJECT_BINARY_DIR}/desktop-entries\")
    set(velk_bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(velk_datadir \"${CMAKE_INSTALL_DATADIR}\")")
  install(CODE [[
    set(bin "${CMAKE_INSTALL_PREFIX}/${velk_bindir}/velk")
    # Quoted as desktop entries quote: \ " ` $ escaped inside the quotes,
    # then every backslash doubled as in any string value.
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${bin}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    file(READ "${velk_desktop_template}" entry)
    string(REPLACE "@VELK_EXEC@" "\"${quoted}\"" entry "${entry}")
    string(REPLACE "@VELK_TRY_EXEC@" "${bin}" entry "${entry}")
    # One staging file per prefix: two installs at once (the tests run them
    # in parallel) must not install each other's entry.
    string(MD5 prefix_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(velk_desktop_staging "${velk_desktop_staging_root}/${prefix_key}/velk.desktop")
    file(WRITE "${velk_desktop_staging}" "${entry}")
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${velk_datadir}/applications" TYPE FILE
         FILES "${velk_desktop_staging}")
    file(REMOVE_RECURSE "${velk_desktop_staging_root}/${prefix_key}")
  ]])
endif()

# The scalable icon beside the pixel sizes, the software centres' metadata,
# the manual pages and the shell completion of velk-cli.
install(FILES res/icons/velk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES res/icons/velk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-velk.svg)
install(FILES res/desktop/org.velk.VELK.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES res/completion/velk-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
include(cmake/ManPages.cmake)
