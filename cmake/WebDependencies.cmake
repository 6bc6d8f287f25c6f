# The libraries of the browser build, which cannot come from find_package: emscripten has its
# own system headers, so the Debian header-only JSON library is reached through a folder that
# holds only it, and threads are not used (the game runs on one thread everywhere). C++
# exceptions are caught (a damaged save file is reported through one), so they are switched on.
set(QM_WEB_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${QM_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${QM_WEB_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${QM_WEB_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED)

add_compile_options(-fexceptions)
# This clang warns on every coroutine that <experimental/coroutine> goes away in LLVM 15, yet its
# libc++ has no other; Compat.hpp uses the standard header wherever one exists.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
set(QM_BUILD_TESTS OFF)
set(QM_BUILD_BENCH OFF)

# emscripten's JavaScript optimizer needs Debian's acorn, which a node from elsewhere on the
# PATH does not look for: the link step names Debian's module folder.
if(IS_DIRECTORY /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
