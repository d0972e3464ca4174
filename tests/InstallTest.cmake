# `cmake --install` lays out a tree that runs on its own: the installed game, started
# from another folder, plays a scenario exactly as the build tree's does, names no
# resource folder of the trees it was built from, and without its data folder stops
# saying where it looked.
# Run by ctest: cmake -DBUILD=... -DSOURCE=... -DWORK=... -DSCENARIO=... [-DCONFIG=...] -P InstallTest.cmake
foreach(var BUILD SOURCE WORK SCENARIO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTest needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere" "${WORK}/lonely/bin")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
set(game "${WORK}/prefix/bin/dojoflip")
foreach(path "${WORK}/prefix/share/dojoflip/resources/UI/Atlas.json"
             "${WORK}/prefix/share/dojoflip/content/scenes/index.json")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "the installed tree lacks ${path}")
  endif()
endforeach()

# The game names neither resource tree; a Release build names neither tree at all (a
# sanitizer or debug build carries the names of its source files, for its messages).
set(trees "${SOURCE}/content" "${BUILD}/resources")
if(CONFIG STREQUAL "Release")
  set(trees "${SOURCE}" "${BUILD}")
endif()
foreach(tree ${trees})
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${tree}")
  file(STRINGS "${game}" hits LIMIT_COUNT 1 REGEX "${pattern}")
  if(hits)
    message(FATAL_ERROR "the installed game names ${tree}: ${hits}")
  endif()
endforeach()

function(play binary report)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DOJOFLIP_DATA_DIR
      "${binary}" --headless --scenario "${SCENARIO}" --prefs "${report}.db" --report "${report}"
    WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${binary} exited with ${status}")
  endif()
endfunction()
play("${game}" "${WORK}/installed.json")
play("${BUILD}/dojoflip" "${WORK}/built.json")
file(READ "${WORK}/installed.json" installed)
file(READ "${WORK}/built.json" built)
if(NOT installed STREQUAL built)
  message(FATAL_ERROR "the installed game's report differs from the build tree's: "
    "${WORK}/installed.json, ${WORK}/built.json")
endif()

# The game alone, away from its data folder.
file(COPY "${game}" DESTINATION "${WORK}/lonely/bin")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DOJOFLIP_DATA_DIR
    "${WORK}/lonely/bin/dojoflip" --headless --scenario "${SCENARIO}"
  WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "No game resources found: looked for resources/ and content/ in ${WORK}/lonely/bin, ${WORK}/lonely/share/dojoflip" at)
if(NOT status EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
  message(FATAL_ERROR "without its data the game said (status ${status}): ${err}${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
