# Shared build helpers.

set_property(GLOBAL PROPERTY VD_PLATFORM_LIBS "")
set_property(GLOBAL PROPERTY VD_SOURCE_LIBS "")

# Adds every listed folder below <parent> that has a CMakeLists.txt.
macro(vd_add_subdirectories parent)
  foreach(_dir ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${_dir}/CMakeLists.txt)
      add_subdirectory(${parent}/${_dir})
    endif()
  endforeach()
endmacro()

# vd_add_library(<name> [PLATFORM] [SUBDIRS dir...] [EXCLUDE file...] [LIBS lib...])
# A static library of every .cpp/.h file of the current folder and of the
# listed subfolders (a folder grouped by concern stays one library); each of
# these folders is an include directory of the library.
function(vd_add_library name)
  cmake_parse_arguments(ARG "PLATFORM" "" "SUBDIRS;EXCLUDE;LIBS" ${ARGN})
  set(_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(_sub ${ARG_SUBDIRS})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_sub})
      message(FATAL_ERROR "vd_add_library(${name}): no folder ${_sub}")
    endif()
    list(APPEND _dirs ${CMAKE_CURRENT_SOURCE_DIR}/${_sub})
  endforeach()
  set(_sources "")
  foreach(_dir ${_dirs})
    file(GLOB _found CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h)
    list(APPEND _sources ${_found})
  endforeach()
  foreach(_ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_ex})
  endforeach()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${_dirs})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
                        Qt6::Xml Qt6::Concurrent ${ARG_LIBS})
  if(ARG_PLATFORM)
    set_property(GLOBAL APPEND PROPERTY VD_PLATFORM_LIBS ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY VD_SOURCE_LIBS ${name})
  endif()
endfunction()

# Links the program's own libraries with each other and with the stand-ins,
# and gathers everything into the interface target vd_all.
function(vd_link_source_libraries)
  get_property(_platform GLOBAL PROPERTY VD_PLATFORM_LIBS)
  get_property(_source GLOBAL PROPERTY VD_SOURCE_LIBS)
  foreach(_lib ${_source})
    set(_others ${_source})
    list(REMOVE_ITEM _others ${_lib})
    target_link_libraries(${_lib} PUBLIC ${_platform} ${_others} vd_resources)
  endforeach()
  add_library(vd_all INTERFACE)
  target_link_libraries(vd_all INTERFACE ${_source} ${_platform} vd_resources)
endfunction()
