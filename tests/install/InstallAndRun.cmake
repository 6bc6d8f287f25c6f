# Installs the build into a scratch prefix, checks that the program, its content, the menu entry
# and the icons land where a Linux desktop looks, and runs the installed program headless for a
# few frames. It must read its content from PREFIX/share/quellmoor, not from the source tree the
# build remembers.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -P InstallAndRun.cmake

if(NOT BUILD_DIR OR NOT PREFIX)
  message(FATAL_ERROR "give -DBUILD_DIR=<build folder> and -DPREFIX=<scratch prefix>")
endif()
file(REMOVE_RECURSE "${PREFIX}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

foreach(path bin/quellmoor share/quellmoor/sprites share/quellmoor/levels share/applications/quellmoor.desktop
             share/icons/hicolor/16x16/apps/quellmoor.png share/icons/hicolor/128x128/apps/quellmoor.png)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "the install has no ${path}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/share/quellmoor/icons")
  message(FATAL_ERROR "the icons belong to the desktop's icon theme, not to the game's content")
endif()

execute_process(COMMAND "${PREFIX}/bin/quellmoor" --headless --frames 30 --seed 1 --data-dir "${PREFIX}/data"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${status}):\n${out}\n${err}")
endif()
file(REAL_PATH "${PREFIX}/share/quellmoor" content)
string(FIND "${out}${err}" "Content: ${content}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed program did not read its content from ${content}:\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "error: " error_at)
if(NOT error_at EQUAL -1)
  message(FATAL_ERROR "the installed program logged an error:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed into ${PREFIX} and ran from there")
