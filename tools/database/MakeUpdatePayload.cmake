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
file(COPY "${OVERLAY}/" DESTINATION "${TARGET}")
