# Stamps a built page folder with its build: run as
#   cmake -DPAGE_DIR=<page> -DWEB_DIR=<web sources> -P WebPageBuild.cmake
# after the game is linked. The build is named by a hash of everything the page is made of, so
# a new build gets a new name and the same build keeps its name. The page (index.html) carries
# the name, and the service worker carries the name and every file's own hash: it caches a
# build only when every file it fetched is that build's (see web/service_worker.js).

foreach(var PAGE_DIR WEB_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebPageBuild.cmake needs -D${var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${PAGE_DIR}/icons)
file(GLOB icons RELATIVE ${WEB_DIR} ${WEB_DIR}/icons/*.png)
foreach(icon ${icons})
  configure_file(${WEB_DIR}/${icon} ${PAGE_DIR}/${icon} COPYONLY)
endforeach()
configure_file(${WEB_DIR}/manifest.webmanifest ${PAGE_DIR}/manifest.webmanifest COPYONLY)

set(built chalkboard.js chalkboard.wasm chalkboard.data manifest.webmanifest ${icons})
set(sources index.html service_worker.js)
set(all_hashes "")
foreach(f ${built})
  if(NOT EXISTS ${PAGE_DIR}/${f})
    message(FATAL_ERROR "${PAGE_DIR}/${f} is missing: the page is not built")
  endif()
  file(SHA256 ${PAGE_DIR}/${f} hash_${f})
  string(APPEND all_hashes "${f} ${hash_${f}}\n")
endforeach()
foreach(f ${sources})
  file(SHA256 ${WEB_DIR}/${f} source_hash)
  string(APPEND all_hashes "${f} ${source_hash}\n")
endforeach()
string(SHA256 build_hash "${all_hashes}")
string(SUBSTRING ${build_hash} 0 16 CHALKBOARD_BUILD)

configure_file(${WEB_DIR}/index.html ${PAGE_DIR}/index.html @ONLY)
file(SHA256 ${PAGE_DIR}/index.html hash_index.html)

set(CHALKBOARD_BUILD_FILES "")
foreach(f index.html ${built})
  string(APPEND CHALKBOARD_BUILD_FILES "    \"${f}\": \"${hash_${f}}\",\n")
endforeach()
configure_file(${WEB_DIR}/service_worker.js ${PAGE_DIR}/service_worker.js @ONLY)
message(STATUS "web: the page's build is ${CHALKBOARD_BUILD}")
