# The two programs of the browser build.
#   quellmoor.js   the game under node, headless only, on the machine's own files: the check
#                  that the wasm plays exactly as the native build (tools/web_check.sh)
#   site/index.*   the page: the browser platform, the content packed beside it, saves in the
#                  browser's IndexedDB (scripts/web.sh builds it)

add_executable(quellmoor_node src/main.cpp)
target_link_libraries(quellmoor_node PRIVATE qm_game)
target_compile_definitions(quellmoor_node PRIVATE QM_NO_WINDOW)
set_target_properties(quellmoor_node PROPERTIES OUTPUT_NAME quellmoor)
# One file: a node with fetch would otherwise try to fetch the wasm beside it as a web address.
target_link_options(quellmoor_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/platform/web/NodeLibrary.js")
set_property(TARGET quellmoor_node APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/platform/web/NodeLibrary.js)

set(QM_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/platform/web)
add_library(qm_web STATIC ${QM_WEB_DIR}/WebPage.cpp)
target_link_libraries(qm_web PUBLIC qm_engine)

# The content is packed at the path the engine looks for it when no folder lies beside the
# program, so the page needs no lookup of its own. Notes for content writers stay out.
add_executable(quellmoor_web src/main.cpp)
target_link_libraries(quellmoor_web PRIVATE qm_game qm_web)
target_compile_definitions(quellmoor_web PRIVATE QM_WEB_PAGE)
set_target_properties(quellmoor_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                                               RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/site)
target_link_options(quellmoor_web PRIVATE -sENVIRONMENT=web -lidbfs.js -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@${CMAKE_CURRENT_SOURCE_DIR}/assets"
  "SHELL:--exclude-file *.md"
  "SHELL:--js-library ${QM_WEB_DIR}/WebLibrary.js"
  "SHELL:--pre-js ${QM_WEB_DIR}/WebPreamble.js")
# The page, its manifest and its service worker are our own files, not emscripten's template, so
# they are copied as they are (the page with the download's sizes filled in), with the icons a home
# screen shows.
set(QM_WEB_PAGE_FILES ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_CURRENT_SOURCE_DIR}/web/service-worker.js)
set(QM_WEB_ICONS)
foreach(size 32 64 128 192 512)
  list(APPEND QM_WEB_ICONS ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/quellmoor-${size}.png)
endforeach()
set_property(TARGET quellmoor_web APPEND PROPERTY LINK_DEPENDS ${QM_WEB_DIR}/WebLibrary.js
             ${QM_WEB_DIR}/WebPreamble.js ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${QM_WEB_PAGE_FILES} ${QM_WEB_ICONS})
add_custom_command(TARGET quellmoor_web POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/web/index.html
                           -DDATA=${CMAKE_CURRENT_BINARY_DIR}/site/index.data
                           -DWASM=${CMAKE_CURRENT_BINARY_DIR}/site/index.wasm -DOUT=${CMAKE_CURRENT_BINARY_DIR}/site/index.html
                           -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WritePage.cmake
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QM_WEB_PAGE_FILES} ${CMAKE_CURRENT_BINARY_DIR}/site/
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/site/icons
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QM_WEB_ICONS} ${CMAKE_CURRENT_BINARY_DIR}/site/icons/)
