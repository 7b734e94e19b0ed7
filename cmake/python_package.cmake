# The Python module's Debian package, python3-math-lib, beside the others (cmake/packaging.cmake
# includes this when MATH_LIB_PYTHON is on): the module for the system's python3 of the version it
# was built for, loading the shared library of the same version when the build makes one.
list(APPEND CPACK_COMPONENTS_ALL python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-math-lib)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "arithmetic of a calculator, exact to the last bit (Python 3 module)
Exact whole numbers, reals and numbers kept as written (NatExp, Root,
Logarithm) from Python: import math_lib. Python's int, float and str cross
exactly, and the long operations release the GIL.")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
# As dh_python3 writes it: the interpreter of this minor version, whose ABI the module is built for.
math(EXPR python_next_minor "${MATH_LIB_PYTHON_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "python3 (>= ${MATH_LIB_PYTHON_VERSION_MAJOR}.${MATH_LIB_PYTHON_VERSION_MINOR}~), python3 (<< ${MATH_LIB_PYTHON_VERSION_MAJOR}.${python_next_minor})")
# Its own library, which dpkg-shlibdeps finds in the build tree but cannot look up in a package
# before that is installed: the dependency is written here.
if(library_type STREQUAL SHARED_LIBRARY)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/math_lib)
  string(APPEND CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS ", libmath-lib${MATH_LIB_SOVERSION} (= ${PROJECT_VERSION})")
endif()
install(FILES ${package_doc}/copyright ${package_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-math-lib
  COMPONENT python EXCLUDE_FROM_ALL)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_python.cmake)
