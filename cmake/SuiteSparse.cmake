# CHOLMOD and UMFPACK from the system's SuiteSparse (Debian: libsuitesparse-dev).
find_path(SUITESPARSE_INCLUDE_DIR cholmod.h PATH_SUFFIXES suitesparse REQUIRED)
find_library(CHOLMOD_LIBRARY cholmod REQUIRED)
find_library(UMFPACK_LIBRARY umfpack REQUIRED)
find_library(SUITESPARSE_CONFIG_LIBRARY suitesparseconfig REQUIRED)
add_library(SuiteSparse::solvers INTERFACE IMPORTED)
target_include_directories(SuiteSparse::solvers INTERFACE ${SUITESPARSE_INCLUDE_DIR})
target_link_libraries(SuiteSparse::solvers INTERFACE
  ${UMFPACK_LIBRARY} ${CHOLMOD_LIBRARY} ${SUITESPARSE_CONFIG_LIBRARY} ${CMAKE_DL_LIBS})
