# Fails when a file includes a header its room may not use.
#   cmake -DSOURCE_DIR=<checkout> -DTABLE=<build>/layer_table.cmake -DSTAMP=<file> \
#         -P check_layers.cmake
# TABLE (written by QuordLayers.cmake) names the files to check, the rooms, the rooms each may
# include and the guarded libraries each links. STAMP is touched when every include keeps to them.
cmake_minimum_required(VERSION 3.22)
include(${TABLE})
file(REAL_PATH ${SOURCE_DIR} SOURCE_DIR)

# The room of PATH: the layer for src/LAYER/..., tests/FOLDER for tests, else the top folder.
# Empty for a file outside the checkout.
function(room_of path out)
  file(REAL_PATH ${path} path)
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${path})
  set(room "")
  if(relative MATCHES "^src/([^/]+)/")
    set(room ${CMAKE_MATCH_1})
  elseif(relative MATCHES "^tests/([^/]+)/")
    set(room tests/${CMAKE_MATCH_1})
  elseif(relative MATCHES "^([^/.][^/]*)/")
    set(room ${CMAKE_MATCH_1})
  endif()
  set(${out} "${room}" PARENT_SCOPE)
endfunction()

# The guarded library whose header NAME is, if any.
function(library_of name out)
  set(library "")
  if(name MATCHES "^SDL2?/" OR name MATCHES "^SDL[A-Za-z0-9_]*\\.h$")
    set(library PkgConfig::SDL2)
  elseif(name MATCHES "^(zlib|zconf)\\.h$")
    set(library ZLIB::ZLIB)
  endif()
  set(${out} "${library}" PARENT_SCOPE)
endfunction()

# The file an include of NAME from FILE in ROOM finds in the checkout, searched as the compiler
# does: a quoted name first beside the file, then the include roots (the tests' own first for a
# test). Empty when none has it.
function(resolve file room name quoted out)
  get_filename_component(beside ${file} DIRECTORY)
  set(roots ${SOURCE_DIR}/src ${SOURCE_DIR}/tests)
  if(room MATCHES "^tests/")
    list(REVERSE roots)
  endif()
  if(quoted)
    list(PREPEND roots ${beside})
  endif()
  foreach(root IN LISTS roots)
    if(EXISTS ${root}/${name} AND NOT IS_DIRECTORY ${root}/${name})
      file(REAL_PATH ${root}/${name} found)
      set(${out} ${found} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The room or guarded library an include of NAME reaches; empty for a header of the system.
function(target_of file room name quoted out)
  resolve(${file} "${room}" "${name}" "${quoted}" found)
  set(target "")
  if(found)
    room_of(${found} target)
  elseif(name MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST QUORD_ROOMS)
    # Not in the checkout (yet): judged by the layer it names.
    set(target ${CMAKE_MATCH_1})
  else()
    library_of("${name}" target)
  endif()
  set(${out} "${target}" PARENT_SCOPE)
endfunction()

# "FILE:LINE" of the first line of FILE that is LINE_TEXT.
function(where file line_text out)
  file(READ ${file} content)
  string(FIND "${content}" "${line_text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines count)
  math(EXPR line "${count} + 1")
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  set(${out} "${relative}:${line}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(file IN LISTS QUORD_CHECKED_FILES)
  room_of(${file} room)
  if(NOT room IN_LIST QUORD_ROOMS)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    string(APPEND faults "${relative}: error: its folder is no layer or room of the build "
                         "(declare it with quord_layer or quord_room in CMakeLists.txt)\n")
    continue()
  endif()
  set(allowed ${QUORD_ALLOWED_${room}} ${QUORD_LIBS_${room}})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(name ${CMAKE_MATCH_2})
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    target_of(${file} ${room} "${name}" ${quoted} target)
    if(target AND NOT target IN_LIST allowed)
      where(${file} "${line}" location)
      list(JOIN allowed ", " allowed_text)
      string(APPEND faults "${location}: error: ${room} may not include ${name} (of ${target}); "
                           "it may include ${allowed_text}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes across the layers (the layers and their uses are declared in "
                      "CMakeLists.txt)")
endif()
file(TOUCH ${STAMP})
