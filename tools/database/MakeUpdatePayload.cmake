# Builds the payload of the update medium in TARGET: a later build of the
# same version. It holds the archives an update unpacks, Program and AppData,
# taken from the sample payload PAYLOAD and changed by the files of OVERLAY
# (a program file of the new build, a further database update script, the
# delivered system.ini with new settings). The Firebird server is not part
# of an update: the installed one keeps its configuration and ports.
#
#   cmake -DPAYLOAD=... -DOVERLAY=... -DTARGET=... -P MakeUpdatePayload.cmake

foreach(_var PAYLOAD OVERLAY TARGET)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "MakeUpdatePayload.cmake: ${_var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${TARGET}")
file(COPY "${PAYLOAD}/Program" DESTINATION "${TARGET}" PATTERN "Firebird" EXCLUDE)
file(COPY "${PAYLOAD}/AppData" DESTINATION "${TARGET}")
# The overlay replaces files of the same name. file(COPY) would skip a file
# whose copy has the same time stamp, as both do after a fresh checkout, so
# each one is copied on its own.
file(GLOB_RECURSE _overlay RELATIVE "${OVERLAY}" "${OVERLAY}/*")
foreach(_file IN LISTS _overlay)
  get_filename_component(_dir "${TARGET}/${_file}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${OVERLAY}/${_file}" "${TARGET}/${_file}")
endforeach()
