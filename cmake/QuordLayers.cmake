# The layers of the program and whose headers each may include.
#
# Every folder of src/ is a layer; every folder of tests/, and bench/, fuzz/ and tools/, is a room
# of its own, checked when it is built. A room may include its own headers and those of the rooms
# it uses, directly or through another room. SDL2 and zlib are guarded: only a room that links one
# itself may include its headers. The declarations in CMakeLists.txt are the one source of both the
# link graph and the include rules; check_layers.cmake fails the build on an include that breaks
# them.

# Records that ROOM may use the rooms after USES (and those they use) and the guarded libraries
# after LIBS (those only itself).
function(quord_room room)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LIBS")
  set_property(GLOBAL APPEND PROPERTY QUORD_ROOMS ${room})
  set_property(GLOBAL PROPERTY QUORD_USES_${room} ${arg_USES})
  set_property(GLOBAL PROPERTY QUORD_LIBS_${room} ${arg_LIBS})
endfunction()

# The library quord_NAME of the sources in src/NAME/, linked to the layers it USES (which its
# users see too) and privately to the outside libraries in LIBS.
function(quord_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;LIBS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  list(TRANSFORM arg_USES PREPEND quord_ OUTPUT_VARIABLE used)
  if(sources OR arg_SOURCES)
    add_library(quord_${name} STATIC ${sources} ${arg_SOURCES})
    target_include_directories(quord_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quord_${name} PUBLIC ${used} PRIVATE ${arg_LIBS})
  elseif(arg_LIBS)
    message(FATAL_ERROR "The layer ${name} has no code to link ${arg_LIBS} into")
  else()
    # A layer with no code yet still takes part in the link order.
    add_library(quord_${name} INTERFACE)
    target_include_directories(quord_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quord_${name} INTERFACE ${used})
  endif()
  quord_room(${name} USES ${arg_USES} LIBS ${arg_LIBS})
endfunction()

# The rooms ROOM may include: itself and every room it reaches through USES.
function(quord_reachable_rooms room out)
  get_property(rooms GLOBAL PROPERTY QUORD_ROOMS)
  set(reached ${room})
  set(pending ${room})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT current IN_LIST rooms)
      message(FATAL_ERROR
              "The room ${room} uses ${current}, which no quord_layer or quord_room declares")
    endif()
    get_property(uses GLOBAL PROPERTY QUORD_USES_${current})
    foreach(next IN LISTS uses)
      if(NOT next IN_LIST reached)
        list(APPEND reached ${next})
        list(APPEND pending ${next})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Writes the include table of every declared room and makes every target of this folder wait for
# the include check, so that a file including across the layers fails the build.
function(quord_check_layers)
  # All of src/, so that a folder no layer claims is reported too, and the other rooms built here.
  get_property(rooms GLOBAL PROPERTY QUORD_ROOMS)
  set(folders src)
  foreach(room IN LISTS rooms)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${room})
      list(APPEND folders ${room})
    endif()
  endforeach()
  set(patterns)
  foreach(folder IN LISTS folders)
    foreach(extension h hh hpp inc ipp c cc cpp cxx)
      list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.${extension})
    endforeach()
  endforeach()
  file(GLOB_RECURSE checked_files CONFIGURE_DEPENDS ${patterns})

  set(table "# Written by cmake/QuordLayers.cmake from the rooms' link declarations.\n")
  string(APPEND table "set(QUORD_CHECKED_FILES \"${checked_files}\")\n")
  string(APPEND table "set(QUORD_ROOMS \"${rooms}\")\n")
  foreach(room IN LISTS rooms)
    quord_reachable_rooms(${room} reachable)
    get_property(libs GLOBAL PROPERTY QUORD_LIBS_${room})
    string(APPEND table "set(QUORD_ALLOWED_${room} \"${reachable}\")\n")
    string(APPEND table "set(QUORD_LIBS_${room} \"${libs}\")\n")
  endforeach()
  set(table_file ${PROJECT_BINARY_DIR}/layer_table.cmake)
  file(CONFIGURE OUTPUT ${table_file} CONTENT "${table}" @ONLY)

  set(checker ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  set(stamp ${PROJECT_BINARY_DIR}/layers_checked.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DTABLE=${table_file}
            -DSTAMP=${stamp} -P ${checker}
    DEPENDS ${checker} ${table_file} ${checked_files}
    COMMENT "Checking that every include keeps to the layers")
  add_custom_target(quord_layers_check ALL DEPENDS ${stamp})

  get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    if(NOT target STREQUAL "quord_layers_check")
      add_dependencies(${target} quord_layers_check)
    endif()
  endforeach()
endfunction()
