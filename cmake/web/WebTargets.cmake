# How each program of the web build is linked. Included after the targets exist.

# The game's page: the assets are packed into petshop.data, downloaded with a progress bar and
# mounted where the game looks for them; the save folder lives on the browser's IndexedDB.
if(TARGET petshop)
  set(web_page ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(petshop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(petshop PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
    "SHELL:--pre-js ${web_page}/petshop-pre.js"
    -lidbfs.js -sENVIRONMENT=web -sINITIAL_MEMORY=67108864
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\"]")
  set_property(TARGET petshop APPEND PROPERTY LINK_DEPENDS ${web_page}/petshop-pre.js)
  # The page, its icons and manifest sit beside petshop.js, so build/web/ is the site (copied
  # again whenever one changes).
  foreach(file index.html manifest.webmanifest icon-192.png icon-512.png)
    configure_file(${web_page}/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
endif()

# The other programs and the tests run under node, on the machine's own files.
foreach(program petshop-sim petshop-save petshop-synth petshop-viewer petshop_tests petshop_check_screenshot)
  if(TARGET ${program})
    target_link_options(${program} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
  endif()
endforeach()

# clang warns where typeid reads through a pointer, which naming a polymorphic object's class
# means to do; the desktop's compiler does not, and the code is written for it. Added after each
# target's own warnings, which would switch it back on.
foreach(folder ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/apps ${CMAKE_SOURCE_DIR}/tests)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      target_compile_options(${target} PRIVATE -Wno-potentially-evaluated-expression)
    endif()
  endforeach()
endforeach()
