# The engine as WebAssembly for the web reader: web/bridge.cpp's C functions over the engine
# libraries, into storyplayer.js + storyplayer.wasm. Needs emcmake (Emscripten).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "STORYPLAYER_WEB builds with Emscripten: emcmake cmake ...")
endif()
if(STORYPLAYER_GUI OR BUILD_TESTING OR STORYPLAYER_BENCH)
  message(FATAL_ERROR "STORYPLAYER_WEB builds without the Qt windows, tests and benchmarks: "
          "-DSTORYPLAYER_GUI=OFF -DBUILD_TESTING=OFF -DSTORYPLAYER_BENCH=OFF")
endif()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.cpp)
add_executable(storyplayer_web ${WEB_SOURCES})
target_link_libraries(storyplayer_web PRIVATE engine_core engine_map engine_battle engine_script)
set(web_exports _sp_open _sp_view _sp_choose _sp_back _sp_restart _sp_jump _sp_auto_win _sp_battle_press
    _sp_battle_convert _sp_battle_end _sp_map_pick _sp_map_leave _sp_bookmark_add _sp_bookmark_open
    _sp_bookmark_delete)
list(JOIN web_exports "," web_exports)
# One factory function (createStoryPlayer) for a page's script and for Node alike; the page
# writes the story into the module's in-memory file system (FS) before opening it.
target_link_options(storyplayer_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createStoryPlayer
  -sEXPORTED_FUNCTIONS=${web_exports}
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString
  -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web,worker,node)
set_target_properties(storyplayer_web PROPERTIES OUTPUT_NAME storyplayer SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The bot's decision timed in WebAssembly, beside bench/bot_search_bench natively.
add_executable(bot_decision_web web/bench/bot_decision.cpp)
target_link_libraries(bot_decision_web PRIVATE engine_battle)
target_link_options(bot_decision_web PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
set_target_properties(bot_decision_web PROPERTIES OUTPUT_NAME bot_decision SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
