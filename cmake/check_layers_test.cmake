# Runs the include check on one small file at a time, laid in a scratch checkout, against the
# build's own table of layers, and fails when it passes an include it must refuse or the reverse.
#   cmake -DSOURCE_DIR=<checkout> -DBINARY_DIR=<build> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.22)

# Each case: whether the check passes, the file, its one include line.
set(cases [=[
passes src/engine/case.cpp #include "engine/layout.h"
passes src/engine/case.cpp #include "layout.h"
passes src/engine/case.cpp #include "platform/keys.h"
passes src/engine/case.cpp #include "data/editions.h"
passes src/engine/case.cpp #include <vector>
fails src/engine/case.cpp #include "sections/rules/research.h"
fails src/engine/case.cpp #include "../sections/rules/research.h"
fails src/engine/case.cpp #include <sections/rules/research.h>
fails src/engine/case.cpp   #  include "views/profit_calculator.h"
fails src/engine/case.cpp #include "shell/program.h"
fails src/engine/case.cpp #include <SDL.h>
fails src/engine/case.cpp #include <SDL2/SDL_events.h>
fails src/engine/case.cpp #include <zlib.h>
passes src/platform/case.cpp #include <SDL.h>
passes src/platform/case.cpp #include <zlib.h>
fails src/platform/case.h #include "data/editions.h"
fails src/data/case.h #include "platform/keys.h"
passes src/sections/rules/case.cpp #include "engine/layout.h"
passes src/sections/rules/case.cpp #include "data/editions.h"
fails src/sections/rules/case.cpp #include "views/profit_calculator.h"
fails src/sections/rules/case.cpp #include "../../views/profit_calculator.h"
fails src/views/case.cpp #include "sections/rules/research.h"
passes src/mods/case.cpp #include "sections/rules/research.h"
passes src/mods/case.cpp #include "data/editions.h"
fails src/mods/case.cpp #include "views/profit_calculator.h"
fails src/mods/case.cpp #include <SDL.h>
passes src/demo/case.cpp #include "sections/rules/research.h"
fails src/demo/case.cpp #include "shell/program.h"
passes src/shell/case.cpp #include "mods/export.h"
fails src/shell/case.cpp #include "demo/demo_game.h"
passes src/app/case.cpp #include "demo/demo_game.h"
fails src/extra/case.cpp #include <vector>
passes tests/engine/case.cpp #include "engine/engine_fixture.h"
passes tests/engine/case.cpp #include "support/byte_checks.h"
fails tests/engine/case.cpp #include "sections/rules/research.h"
fails tests/engine/case.cpp #include "sections/section_fixture.h"
fails tests/engine/case.cpp #include <SDL.h>
passes tests/platform/case.cpp #include <SDL.h>
]=])

# Empty headers for the includes above to find, so that relative names resolve.
set(headers
  src/data/editions.h src/platform/keys.h src/engine/layout.h src/sections/rules/research.h
  src/views/profit_calculator.h src/mods/export.h src/demo/demo_game.h src/shell/program.h
  tests/support/byte_checks.h tests/engine/engine_fixture.h tests/sections/section_fixture.h)

set(scratch ${BINARY_DIR}/layer_check_cases)
string(REPLACE "\n" ";" lines "${cases}")
set(wrong "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^(passes|fails) ([^ ]+) (.*)$")
    continue()
  endif()
  set(expected ${CMAKE_MATCH_1})
  set(file ${CMAKE_MATCH_2})
  set(include_line "${CMAKE_MATCH_3}")

  file(REMOVE_RECURSE ${scratch})
  foreach(header IN LISTS headers)
    file(WRITE ${scratch}/${header} "")
  endforeach()
  file(WRITE ${scratch}/${file} "// case\n${include_line}\n")
  file(WRITE ${scratch}/table.cmake
    "include(${BINARY_DIR}/layer_table.cmake)\nset(QUORD_CHECKED_FILES ${scratch}/${file})\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${scratch} -DTABLE=${scratch}/table.cmake
            -DSTAMP=${scratch}/stamp -P ${SOURCE_DIR}/cmake/check_layers.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

  set(outcome passes)
  if(NOT status EQUAL 0)
    set(outcome fails)
    string(FIND "${output}" "${file}:" named)
    if(named EQUAL -1)
      set(outcome "fails without naming the file: ${output}")
    endif()
  elseif(NOT EXISTS ${scratch}/stamp)
    set(outcome "passes without writing its stamp")
  endif()
  if(NOT outcome STREQUAL expected)
    string(APPEND wrong "${file} with '${include_line}': expected it ${expected}, it ${outcome}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${scratch})

if(wrong)
  message(FATAL_ERROR "The include check judged wrongly:\n${wrong}")
endif()
