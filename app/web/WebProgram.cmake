# The web build's programs:
#   broadside_web   the game for the page: broadside.js + .wasm + .data
#   sound_worker    the worker that synthesises the sounds in the browser
#   broadside_node  the same game headless under node, for comparing runs
#                   and playing autopilot battles without a browser
# `site` gathers the page and every file it loads in build-web/site.

# The page's content: the game's files without the sounds (the page makes
# them) and with its fonts cut to the letters the glyph atlas bakes.
set(web_content ${PROJECT_BINARY_DIR}/web-content)
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/web-content.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_content}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content ${web_content}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/webfonts ${web_content}/Fonts
  COMMAND ${CMAKE_COMMAND} -DOUT=${web_content} ${BROADSIDE_ABOUT_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/web-content.stamp
  DEPENDS ${content_files} ${BROADSIDE_SHIPPED_LIBRARIES} ${PROJECT_SOURCE_DIR}/cmake/AboutContent.cmake ${PROJECT_SOURCE_DIR}/tools/webfonts ${PROJECT_SOURCE_DIR}/engine/ui/draw/FontAtlas.cpp
  COMMENT "Assembling the page's content")
add_custom_target(web_content DEPENDS ${PROJECT_BINARY_DIR}/web-content.stamp)

set(web_link_common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB -sTOTAL_STACK=2MB)

add_executable(broadside_web ${PROJECT_SOURCE_DIR}/app/web/WebMain.cpp ${PROJECT_SOURCE_DIR}/app/web/PageProbe.cpp
               ${PROJECT_SOURCE_DIR}/app/web/SoundMaker.cpp)
broadside_options(broadside_web)
target_compile_options(broadside_web PRIVATE -fno-exceptions)
target_link_libraries(broadside_web PRIVATE broadside_frameloop engine_platform_web)
set_target_properties(broadside_web PROPERTIES OUTPUT_NAME broadside SUFFIX .js)
target_link_options(broadside_web PRIVATE ${web_link_common} -sENVIRONMENT=web -lidbfs.js -lopenal
  -sEXPORTED_FUNCTIONS=_main,_broadside_probe -sEXPORTED_RUNTIME_METHODS=ccall
  --preload-file ${web_content}@/content)
add_dependencies(broadside_web web_content)
set_property(TARGET broadside_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_BINARY_DIR}/web-content.stamp)

add_executable(sound_worker ${PROJECT_SOURCE_DIR}/app/web/SoundWorker.cpp)
broadside_options(sound_worker)
target_compile_options(sound_worker PRIVATE -fno-exceptions)
target_link_libraries(sound_worker PRIVATE soundgen_synth engine_platform_web)
set_target_properties(sound_worker PROPERTIES SUFFIX .js)
target_link_options(sound_worker PRIVATE ${web_link_common} -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker
  -sEXPORTED_FUNCTIONS=_broadside_make_sound)

add_executable(broadside_node ${PROJECT_SOURCE_DIR}/app/main.cpp ${PROJECT_SOURCE_DIR}/app/NoWindowRunner.cpp)
broadside_options(broadside_node)
target_compile_options(broadside_node PRIVATE -fno-exceptions)
target_link_libraries(broadside_node PRIVATE broadside_driver)
target_link_options(broadside_node PRIVATE ${web_link_common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -lopenal)

# The page and every file it loads, nothing else.
set(site ${PROJECT_BINARY_DIR}/site)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/app/web/site/index.html
          ${PROJECT_SOURCE_DIR}/app/web/site/loader.js ${PROJECT_SOURCE_DIR}/app/web/site/icon.svg ${site}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:broadside_web>/broadside.js
          $<TARGET_FILE_DIR:broadside_web>/broadside.wasm $<TARGET_FILE_DIR:broadside_web>/broadside.data ${site}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:sound_worker>/sound_worker.js
          $<TARGET_FILE_DIR:sound_worker>/sound_worker.wasm ${site}/
  DEPENDS broadside_web sound_worker
  COMMENT "Gathering the web site in ${site}")

# The same battle as on the desktop, and the page played in a real browser.
if(BROADSIDE_TESTS)
  set(BROADSIDE_DESKTOP_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH "The desktop build whose runs the web build's are compared with")
  add_test(NAME web.SameBattleAsDesktop
    COMMAND ${PROJECT_SOURCE_DIR}/tests/web/same_battle.sh ${BROADSIDE_DESKTOP_BUILD}/bin/broadside
            $<TARGET_FILE:broadside_node> 180 1 2 7)
  set_tests_properties(web.SameBattleAsDesktop PROPERTIES LABELS web)
  add_test(NAME web.BrowserPlay COMMAND node ${PROJECT_SOURCE_DIR}/tests/browser/play.test.mjs ${site})
  set_tests_properties(web.BrowserPlay PROPERTIES LABELS browser TIMEOUT 300 RUN_SERIAL TRUE)
endif()
