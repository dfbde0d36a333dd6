# Compile options shared by every Chalkboard target.
add_library(chalkboard_options INTERFACE)
add_library(Chalkboard::options ALIAS chalkboard_options)
target_compile_features(chalkboard_options INTERFACE cxx_std_20)
target_compile_options(chalkboard_options INTERFACE -Wall -Wextra -Wshadow)
if(CHALKBOARD_WERROR)
  target_compile_options(chalkboard_options INTERFACE -Werror)
endif()
if(CHALKBOARD_SANITIZE)
  target_compile_options(chalkboard_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(chalkboard_options INTERFACE -fsanitize=address,undefined)
endif()
