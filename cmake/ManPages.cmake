# The manual pages of velk and velk-cli, made from their own --help and
# --version at build time (help2man), so that they always say what the
# programs say. Without help2man the build says so and installs none.
if(VELK_FUZZ)
  return()  # the fuzz build makes no programs to install
endif()
find_program(VELK_HELP2MAN help2man)
if(NOT VELK_HELP2MAN)
  message(STATUS "help2man not found: no manual pages (scripts/install-deps.sh installs it)")
  return()
endif()

set(velk_man_pages "")
foreach(program velk-cli velk)
  if(NOT TARGET ${program})
    continue()
  endif()
  if(program STREQUAL "velk")
    set(summary "the two-dimensional finite-element workbench")
  else()
    set(summary "solve, inspect, import and export VELK projects without a window")
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${VELK_HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${summary} --output=${page}
            $<TARGET_FILE:${program}>
    DEPENDS ${program}
    COMMENT "Manual page of ${program}"
    VERBATIM)
  list(APPEND velk_man_pages ${page})
endforeach()
add_custom_target(velk_man_pages ALL DEPENDS ${velk_man_pages})
install(FILES ${velk_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
