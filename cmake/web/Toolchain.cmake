# The web build's toolchain: Debian's emscripten, with the libraries scripts/web-deps built into a
# prefix outside the clone (PETSHOP_WEB_PREFIX, from the cache or the environment).
if(NOT PETSHOP_WEB_PREFIX)
  set(PETSHOP_WEB_PREFIX "$ENV{PETSHOP_WEB_PREFIX}")
endif()
if(NOT PETSHOP_WEB_PREFIX OR NOT EXISTS "${PETSHOP_WEB_PREFIX}/.complete")
  message(FATAL_ERROR
    "The web build needs the libraries built for it: run scripts/web (or scripts/web-deps) first, "
    "or set PETSHOP_WEB_PREFIX to the folder scripts/web-deps printed (now: \"${PETSHOP_WEB_PREFIX}\").")
endif()
set(PETSHOP_WEB_PREFIX "${PETSHOP_WEB_PREFIX}" CACHE PATH "Libraries built for the web by scripts/web-deps")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PETSHOP_WEB_PREFIX)

# Node runs the tests; Debian's node 20 must not use its own fetch for emscripten's wasm loading.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE FILEPATH
  "Runs the web build's programs and tests")
# emcc's JS optimiser needs Debian's acorn, which node does not see by default: every link (and
# CMake's own checks) runs with it on node's path.
set(ENV{NODE_PATH} "/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs CACHE STRING "Links with Debian's acorn on node's path")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

list(PREPEND CMAKE_FIND_ROOT_PATH "${PETSHOP_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${PETSHOP_WEB_PREFIX}/lib/pkgconfig:${PETSHOP_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
