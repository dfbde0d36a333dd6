# The browser build's libraries: built for WebAssembly from Debian's source packages by
# tools/web.sh into CHALKBOARD_WEB_DEPS (a prefix with include/ and lib/), and named here with
# the targets the desktop build gets from find_package.

set(CHALKBOARD_WEB_DEPS "" CACHE PATH "Where tools/web.sh installed the WebAssembly libraries")
if(NOT IS_DIRECTORY "${CHALKBOARD_WEB_DEPS}/lib")
  message(FATAL_ERROR "CHALKBOARD_WEB_DEPS (${CHALKBOARD_WEB_DEPS}) holds no libraries: "
                      "build the web version with tools/web.sh")
endif()
set(web_include ${CHALKBOARD_WEB_DEPS}/include)

# Adds the imported library `target` from lib/`file`, linking `ARGN` after it.
function(chalkboard_web_library target file)
  set(path ${CHALKBOARD_WEB_DEPS}/lib/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: build the web version with tools/web.sh")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${path}
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

chalkboard_web_library(web_zlib libz.a)
chalkboard_web_library(web_png libpng16.a web_zlib)
chalkboard_web_library(web_freetype libfreetype.a web_png web_zlib)
chalkboard_web_library(SDL2::SDL2 libSDL2.a)
chalkboard_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2 web_png web_zlib)
chalkboard_web_library(web_harfbuzz libharfbuzz.a web_freetype)
chalkboard_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 web_harfbuzz web_freetype)
chalkboard_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
chalkboard_web_library(box2d::box2d libbox2d.a)

# Header-only; tools/web.sh copies Debian's headers next to the libraries, as the host's
# include folder must stay out of a WebAssembly build.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
# The page runs the game on the browser's one thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# A damaged save file is refused by catching what its reader throws: exceptions stay on.
target_compile_options(chalkboard_options INTERFACE -fexceptions)
target_link_options(chalkboard_options INTERFACE -fexceptions)
# Its clang reads coroutines from the Coroutines TS only (platform/time/coroutine.h), and says so.
target_compile_options(chalkboard_options INTERFACE -Wno-deprecated-experimental-coroutine)
