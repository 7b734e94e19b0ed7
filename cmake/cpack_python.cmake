# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE, set when the Python module
# is packaged). While CPack writes the library's shlibs file it warns of every shared object in any
# package that has no SONAME; a Python module has none by design. That one warning is dropped, and
# every other one still reaches tools/check_packages.sh, which fails on any.
function(message mode)
  if(mode STREQUAL "AUTHOR_WARNING" AND ARGV1 MATCHES "/dist-packages/math_lib\\.[^/]*\\.so' is missing soname")
    return()
  endif()
  if(mode MATCHES "^(FATAL_ERROR|SEND_ERROR|WARNING|AUTHOR_WARNING|DEPRECATION|NOTICE|STATUS|VERBOSE|DEBUG|TRACE|CHECK_START|CHECK_PASS|CHECK_FAIL|CONFIGURE_LOG)$")
    _message(${mode} "${ARGN}")
  else()
    _message("${ARGV}")
  endif()
endfunction()
