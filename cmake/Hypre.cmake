# hypre's BoomerAMG and conjugate gradients (Debian: libhypre-dev), on Open MPI
# (libopenmpi-dev).
find_package(MPI REQUIRED COMPONENTS C)
find_path(HYPRE_INCLUDE_DIR HYPRE.h PATH_SUFFIXES hypre REQUIRED)
find_library(HYPRE_LIBRARY HYPRE REQUIRED)
add_library(Hypre::hypre INTERFACE IMPORTED)
target_include_directories(Hypre::hypre INTERFACE ${HYPRE_INCLUDE_DIR})
target_link_libraries(Hypre::hypre INTERFACE ${HYPRE_LIBRARY} MPI::MPI_C)
# The C interface of MPI only, also where C++ includes it.
target_compile_definitions(Hypre::hypre INTERFACE OMPI_SKIP_MPICXX=1 MPICH_SKIP_MPICXX=1)
