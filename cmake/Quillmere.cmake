# One static library per source folder. A folder's sources are globbed, so adding a file
# needs no change to any CMakeLists.txt.
#   qm_module(name folder [DEPENDS library...] [LINKS target...])
# DEPENDS names the program's libraries (without the qm_ prefix) whose headers the folder
# includes, each of them directly; LINKS the outside libraries. Every library is noted, with
# its folder and DEPENDS, for the include check (qm_write_library_list).
#
# A library does not see src/ whole: its include folder, qm_include/<name>/ in the build tree,
# holds a link to each of its own headers under their usual path ("frame/screen.h"), and it
# sees the include folders of its DEPENDS, so an include of a library it does not declare
# fails to compile. A library passes a declared library's include folder on to the libraries
# that declare it only where its own headers include that library's headers, which they then
# need to compile; the headers are read for it each time cmake runs, and an edited header
# runs cmake again.
function(qm_module name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _m "" "" "DEPENDS;LINKS")
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT _src)
    message(FATAL_ERROR "qm_module(${name}): ${dir}/ holds no sources")
  endif()
  add_library(qm_${name} STATIC ${_src})
  set(_include "${CMAKE_BINARY_DIR}/qm_include/${name}")
  file(GLOB _headers "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
  qm_link_headers("${_include}/${dir}" ${_headers})
  target_include_directories(qm_${name} PUBLIC "${_include}")
  target_compile_definitions(qm_${name} PUBLIC QM_SOURCE_ASSETS_DIR="${QM_ASSETS_DIR}")
  # The libraries the headers include, by the folder-to-library rule (platform/grid -> platform_grid).
  qm_header_folders(_folders ${_headers})
  string(REPLACE "/" "_" _exposed "${_folders}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_headers})
  foreach(dep ${_m_DEPENDS})
    if(dep IN_LIST _exposed)
      target_link_libraries(qm_${name} PUBLIC qm_${dep})
    else()
      target_link_libraries(qm_${name} PRIVATE qm_${dep})
    endif()
  endforeach()
  target_link_libraries(qm_${name} PUBLIC ${_m_LINKS})
  string(JOIN "," _deps ${_m_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY QM_LIBRARY_LINES "${name}|${dir}|${_deps}")
  set_property(GLOBAL APPEND PROPERTY QM_LIBRARIES qm_${name})
endfunction()

# Makes folder hold a symbolic link to each of the headers and nothing else. Links that are
# already right are left as they are, so a new cmake run rebuilds nothing.
function(qm_link_headers folder)
  file(MAKE_DIRECTORY "${folder}")
  set(_names "")
  foreach(header ${ARGN})
    get_filename_component(_name "${header}" NAME)
    list(APPEND _names "${_name}")
    set(_link "${folder}/${_name}")
    if(IS_SYMLINK "${_link}")
      file(READ_SYMLINK "${_link}" _target)
      if(_target STREQUAL header)
        continue()
      endif()
    endif()
    file(REMOVE "${_link}")
    file(CREATE_LINK "${header}" "${_link}" SYMBOLIC)
  endforeach()
  file(GLOB _present LIST_DIRECTORIES true "${folder}/*")
  foreach(entry ${_present})
    get_filename_component(_name "${entry}" NAME)
    if(NOT _name IN_LIST _names)
      file(REMOVE_RECURSE "${entry}")
    endif()
  endforeach()
endfunction()

# The folders of the headers that the given headers include by their path from src/
# ("frame/screen.h" -> frame), quoted or in angle brackets.
function(qm_header_folders out)
  set(_folders "")
  foreach(header ${ARGN})
    file(STRINGS "${header}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+/[^\">]+[\">]")
    foreach(inc ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)/[^\">/]+[\">].*" "\\1" _folder "${inc}")
      list(APPEND _folders "${_folder}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _folders)
  set(${out} ${_folders} PARENT_SCOPE)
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
