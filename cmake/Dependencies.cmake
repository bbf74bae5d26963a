# Every dependency comes from Debian's archive (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(GMPXX REQUIRED IMPORTED_TARGET gmpxx)
# The identifiers of owned equipment (libuuid; the web build has its own, cmake/web/Web.cmake).
if(NOT EMSCRIPTEN)
  pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
endif()
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)

# Recast/Detour ships neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(Recast::Recast UNKNOWN IMPORTED)
set_target_properties(Recast::Recast PROPERTIES
  IMPORTED_LOCATION ${RECAST_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
add_library(Recast::Detour UNKNOWN IMPORTED)
set_target_properties(Recast::Detour PROPERTIES
  IMPORTED_LOCATION ${DETOUR_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})

if(PETSHOP_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PETSHOP_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The window backend: SDL2 (CMake config), SDL_mixer, libepoxy and stb (pkg-config). The fuzz configuration
# builds no backend.
if(PETSHOP_FUZZ)
  return()
endif()
find_package(SDL2 REQUIRED CONFIG)
if(NOT EMSCRIPTEN) # the web build has its own (cmake/web/Web.cmake)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
