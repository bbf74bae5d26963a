# The save file's passphrase is a setting of the build: a save can only be read by a build that
# uses the same value. It reaches the code through one compile definition on one source file.
set(PETSHOP_SAVE_KEK "pet" CACHE STRING
  "Passphrase of the save file's encryption: exactly three lowercase ASCII letters (default \"pet\")")
if(NOT PETSHOP_SAVE_KEK MATCHES "^[a-z][a-z][a-z]$")
  message(FATAL_ERROR
    "PETSHOP_SAVE_KEK must be exactly three lowercase ASCII letters a-z, but it is \"${PETSHOP_SAVE_KEK}\"")
endif()
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/Core/Level/SaveFileCodec.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS PETSHOP_SAVE_KEK="${PETSHOP_SAVE_KEK}")
