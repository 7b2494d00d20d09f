# One static library per source folder. A folder's sources are globbed, so adding a file
# needs no change to any CMakeLists.txt.
#   qm_module(name folder [DEPENDS library...] [LINKS target...])
# DEPENDS names the program's libraries (without the qm_ prefix) whose headers the folder
# includes, each of them directly; LINKS the outside libraries. Every library is noted, with
# its folder and DEPENDS, for the include check (qm_write_library_list).
function(qm_module name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _m "" "" "DEPENDS;LINKS")
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT _src)
    message(FATAL_ERROR "qm_module(${name}): ${dir}/ holds no sources")
  endif()
  add_library(qm_${name} STATIC ${_src})
  target_include_directories(qm_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_definitions(qm_${name} PUBLIC QM_SOURCE_ASSETS_DIR="${QM_ASSETS_DIR}")
  foreach(dep ${_m_DEPENDS})
    target_link_libraries(qm_${name} PUBLIC qm_${dep})
  endforeach()
  target_link_libraries(qm_${name} PUBLIC ${_m_LINKS})
  string(JOIN "," _deps ${_m_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY QM_LIBRARY_LINES "${name}|${dir}|${_deps}")
  set_property(GLOBAL APPEND PROPERTY QM_LIBRARIES qm_${name})
endfunction()

# Writes the libraries qm_module made, one "name|folder|dep,dep" line each, to file.
function(qm_write_library_list file)
  get_property(_lines GLOBAL PROPERTY QM_LIBRARY_LINES)
  string(JOIN "\n" _text ${_lines})
  file(WRITE "${file}" "${_text}\n")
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
