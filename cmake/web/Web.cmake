# The web build (emscripten): flags for every target, and the stand-ins for what the browser
# provides itself. Included before the dependencies are looked for.
set(PETSHOP_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# C++ exceptions are the game's errors; coroutines are its tasks and need tail calls. The
# compatibility header fills the C++20 library gaps of emscripten's libc++ 13, and <coroutine>
# comes from include/ too.
add_compile_options(-fexceptions -mtail-call "SHELL:-include ${PETSHOP_WEB_DIR}/include/petshop/WebCompat.h")
# Only the coroutines' own transfers may be tail calls: clang 14 also turns ordinary calls in tail
# position into wasm tail calls when an argument is passed through a copy in the caller's frame,
# which the call frees before the callee reads it (a path built from a string_view read garbage).
add_compile_options(-fno-optimize-sibling-calls)
include_directories(SYSTEM ${PETSHOP_WEB_DIR}/include)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)

# OpenGL comes from emscripten's WebGL2 library; the header that stands in for libepoxy maps the
# few desktop-only names.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE ${PETSHOP_WEB_DIR}/gles)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# No libuuid is built for the browser: a header gives the two calls the game makes.
add_library(PkgConfig::UUID INTERFACE IMPORTED)
target_include_directories(PkgConfig::UUID SYSTEM INTERFACE ${PETSHOP_WEB_DIR}/uuid)

# The SDL2 of the prefix is a static library only; the backend links it by the usual name.
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
# SDL 2.26 calls into emscripten helpers (audio resumed on the first tap) without asking for them;
# their names start with "$", which no shell quoting through CMake and Ninja keeps, so they are
# named in a response file.
target_link_options(SDL2::SDL2-static INTERFACE "@${PETSHOP_WEB_DIR}/sdl-audio.rsp")

# SDL_mixer's CMake build installs a CMake config but no pkg-config file.
find_package(SDL2_mixer REQUIRED CONFIG)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
