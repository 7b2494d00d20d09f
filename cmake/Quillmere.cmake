# One static library per source folder. A folder's sources are globbed, so adding a file
# needs no change to any CMakeLists.txt.
function(qm_module name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT _src)
    return()
  endif()
  add_library(qm_${name} STATIC ${_src})
  target_include_directories(qm_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_definitions(qm_${name} PUBLIC QM_SOURCE_ASSETS_DIR="${QM_ASSETS_DIR}")
  target_link_libraries(qm_${name} PUBLIC ${ARGN})
endfunction()

# Maps a folder below tests/, bench/ or fuzz/ to the library it exercises:
# "platform/print" -> qm_platform_print, "frame" -> qm_frame.
function(qm_library_for_folder out rel)
  string(REPLACE "/" "_" _lib "${rel}")
  set(${out} "qm_${_lib}" PARENT_SCOPE)
endfunction()

# Lists the folders below root (itself excluded) that hold .cpp files, as relative paths.
function(qm_source_folders out root)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.cpp")
  set(_dirs "")
  foreach(f ${_all})
    get_filename_component(d "${f}" DIRECTORY)
    if(d)
      list(APPEND _dirs "${d}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  set(${out} ${_dirs} PARENT_SCOPE)
endfunction()
