# Sources a unity build compiles on their own: their file-local helpers share a
# name with another source's in the same target (or a header's), so one batch
# cannot hold both. Paths are from the source tree's root. Included last, once
# every folder that defines targets has been added.
set(DOJOFLIP_UNITY_SKIPS
  engine/physics/ContactReporter.cpp
  engine/render/Graphics.cpp
  engine/render/RenderTexture.cpp
  game/world/LandingJudge.cpp
  tests/engine/host/AnalyticsLogTest.cpp
  tests/engine/render/ShaderTest.cpp
  tests/engine/ui/UIRendererTest.cpp
  tests/engine/ui/UIRootTest.cpp
  tests/game/app/ScenarioReportTest.cpp
  tests/game/app/WindowPlayTest.cpp
  tests/game/content/DisplayRenderTest.cpp
  tests/game/content/DisplayTemplatesTest.cpp
  tests/game/screens/UIFinalTest.cpp
  tests/game/screens/UIGameTest.cpp
  tests/game/screens/UIHintTest.cpp
  tests/game/screens/UIMainMenuTest.cpp
  tests/tools/regen/RegenContentTest.cpp
  tools/solve/MissionTable.cpp
  tools/soundgen/MusicBaker.cpp
)
list(TRANSFORM DOJOFLIP_UNITY_SKIPS PREPEND ${CMAKE_SOURCE_DIR}/)
get_property(dojoflipDirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
set(dojoflipAllDirs ${CMAKE_SOURCE_DIR})
while(dojoflipDirs)
  list(POP_FRONT dojoflipDirs dir)
  list(APPEND dojoflipAllDirs ${dir})
  get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  list(APPEND dojoflipDirs ${sub})
endwhile()
if(DOJOFLIP_UNITY_SKIPS)
  set_source_files_properties(${DOJOFLIP_UNITY_SKIPS} DIRECTORY ${dojoflipAllDirs}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
