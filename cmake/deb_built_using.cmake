# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS). CPack writes no Built-Using
# field, which a package whose program has static archives linked in must have, so that Debian
# knows to rebuild it when one of their sources changes: the tool's package is unpacked, given the
# field, and built again with dpkg-deb.
if(NOT CPACK_MATH_LIB_TOOL_BUILT_USING)
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME)
  if(NOT name MATCHES "^${CPACK_DEBIAN_TOOL_PACKAGE_NAME}_.*\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  # After the last field: CPack ends the file with an empty line, which would start a second entry.
  file(READ ${tree}/DEBIAN/control control)
  string(STRIP "${control}" control)
  file(WRITE ${tree}/DEBIAN/control "${control}\nBuilt-Using: ${CPACK_MATH_LIB_TOOL_BUILT_USING}\n")
  # As CPack builds it: owned by root, data compressed with gzip.
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${deb} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
