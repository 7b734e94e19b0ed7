# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS), for what CPack does
# otherwise than Debian does today. Each package is unpacked, mended and built again as CPack
# builds it:
# - its control file is ended after the last field: CPack ends it with an empty line, which a
#   reader of the file takes for the start of a second entry;
# - a shared library's package has the ldconfig trigger, as dh_makeshlibs gives it, in place of
#   the maintainer scripts that CPack writes to call ldconfig.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(STRIP "${control}" control)
  file(WRITE ${tree}/DEBIAN/control "${control}\n")
  if(EXISTS ${tree}/DEBIAN/shlibs)
    foreach(script IN ITEMS postinst postrm)
      if(EXISTS ${tree}/DEBIAN/${script})
        file(READ ${tree}/DEBIAN/${script} text)
        string(REGEX REPLACE "[ \t\n]" "" bare "${text}")
        if(bare MATCHES "^#!/bin/shset-eif\\[\"\\$1\"=\"(configure|remove)\"\\];thenldconfigfi$")
          file(REMOVE ${tree}/DEBIAN/${script})
        else()
          message(FATAL_ERROR "deb_finish: ${deb}: ${script} is not CPack's ldconfig call:\n${text}")
        endif()
      endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
  endif()
  # As CPack builds it: owned by root, data compressed with gzip.
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${deb} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
