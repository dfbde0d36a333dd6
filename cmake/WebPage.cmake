# The browser build's page, in ${CMAKE_BINARY_DIR}/page: index.html (web/), chalkboard.js,
# chalkboard.wasm and chalkboard.data, the preloaded package of the content, the fonts, the
# generated sounds and the scripted playthroughs (so a page can play one, see web/index.html),
# and what keeps it on a device: the manifest, the icons and the service worker, stamped with
# the build they belong to (WebPageBuild.cmake).

set(page_dir ${CMAKE_BINARY_DIR}/page)
set_target_properties(chalkboard PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})

# The fonts keep their desktop paths, which the font library names.
set(web_fonts
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf)
set(preload
  "${CMAKE_SOURCE_DIR}/assets@/assets"
  "${CHALKBOARD_SOUND_DIR}@/sounds"
  "${CMAKE_SOURCE_DIR}/tests/e2e@/scripts")
foreach(font ${web_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: tools/install.sh installs the game's fonts")
  endif()
  list(APPEND preload "${font}@${font}")
endforeach()

file(WRITE ${CMAKE_BINARY_DIR}/web_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(web_link_options
  # The game's own frame loops hand the page back to the browser once a frame (main_loop.h):
  # the functions on the way there are unwound and rewound around the wait.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
  # What SDL's sound output calls in the page's JavaScript (in a file: the names begin with $).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_functions.json"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  # The run ends as it does on the desktop: the store is saved and the page is told the status.
  -sEXIT_RUNTIME=1
  # Progress and the location saves live in IndexedDB, mounted by the page.
  -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','ENV']")
foreach(entry ${preload})
  list(APPEND web_link_options "SHELL:--preload-file \"${entry}\"")
endforeach()
target_link_options(chalkboard PRIVATE ${web_link_options})

# The package is made when the program is linked: link again when the content changes.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/tests/e2e/*)
set_property(TARGET chalkboard APPEND PROPERTY LINK_DEPENDS ${web_content})

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.* ${CMAKE_SOURCE_DIR}/web/icons/*.png)
add_custom_command(
  OUTPUT ${page_dir}/index.html ${page_dir}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${page_dir} -DWEB_DIR=${CMAKE_SOURCE_DIR}/web
          -P ${CMAKE_SOURCE_DIR}/cmake/WebPageBuild.cmake
  DEPENDS chalkboard ${web_sources} ${CMAKE_SOURCE_DIR}/cmake/WebPageBuild.cmake
  COMMENT "Stamping the page with its build")
add_custom_target(web_page ALL DEPENDS ${page_dir}/index.html ${page_dir}/service_worker.js)

