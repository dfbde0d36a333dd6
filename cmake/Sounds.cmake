# The game's sounds, made by the build from the lists in assets/sounds (nothing recorded is
# committed). Every clip lands in ${CHALKBOARD_SOUND_DIR} as <name>.wav or <name>.ogg, where the
# audio clip library finds it by name.
#
#   voice.json    spoken clips, read in one voice by speak_clip.cmake (festival's, or espeak-ng's
#                 where festival's is missing), cut, levelled and written as Ogg Vorbis:
#                 { "voices": { "festival": "<voice>",
#                               "espeak-ng": { "voice": "en-us+f3", "speed": 140, "pitch": 60 } },
#                   "loudness": <RMS level in dBFS>,
#                   "kinds": { "<kind>": { "speed": <percent>, "halftones": <pitch, espeak-ng's>,
#                                          "letter": <true to say a letter by its name> },
#                              ... },
#                   "clips": { "<kind>_<name>": "<words>", ... } }
#   instructions.json  what the game says when it shows an instruction, in the same voice:
#                 { "say_<name>": "<the words on screen>", ... }
#   effects.json  effects and loops, synthesised by sox from nothing:
#                 { "<name>": "<sox effects, as after 'sox -n out.wav'>", ... }
#   music.json    tunes, rendered note by note by make_tune.cmake (see there for the notes)
#
# Include this file from the top-level CMakeLists.txt; it makes the target chalkboard_sounds
# (part of "all") and, once the targets exist, makes the game and the platform tests depend on
# it and tells them the folder as CHALKBOARD_SOUND_DIR.

find_program(CHALKBOARD_SOX sox REQUIRED)
find_program(CHALKBOARD_FESTIVAL festival)
find_program(CHALKBOARD_ESPEAK espeak-ng)

set(CHALKBOARD_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(sound_lists ${CMAKE_SOURCE_DIR}/assets/sounds)
set(sound_work ${CMAKE_BINARY_DIR}/sounds-work)
file(MAKE_DIRECTORY ${CHALKBOARD_SOUND_DIR} ${sound_work})
# A clip added to a list needs its own build rule: read the lists again when they change.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${sound_lists}/voice.json ${sound_lists}/instructions.json
  ${sound_lists}/effects.json ${sound_lists}/music.json
  ${CMAKE_CURRENT_LIST_DIR}/make_tune.cmake)

set(sound_outputs)

# Reads from one of the lists: string(JSON) with the mode and path given after `json`. A broken
# list stops the configuration with the file's name and what is wrong.
function(sound_list_read out file json mode)
  string(JSON value ERROR_VARIABLE problem ${mode} "${json}" ${ARGN})
  if(problem)
    message(FATAL_ERROR "${file}: ${problem}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(list_file ${sound_lists}/voice.json)
file(READ ${list_file} voice_list)
sound_list_read(festival_voice ${list_file} "${voice_list}" GET voices festival)
sound_list_read(espeak_voice ${list_file} "${voice_list}" GET voices espeak-ng voice)
sound_list_read(espeak_speed ${list_file} "${voice_list}" GET voices espeak-ng speed)
sound_list_read(espeak_pitch ${list_file} "${voice_list}" GET voices espeak-ng pitch)
sound_list_read(voice_loudness ${list_file} "${voice_list}" GET loudness)

# The voice: festival's when it is installed, espeak-ng's (robotic, but always there) otherwise.
# A build made with the second one says so, at every configuration and with every clip.
set(CHALKBOARD_VOICE auto CACHE STRING "Who speaks the clips: auto, festival or espeak-ng")
set_property(CACHE CHALKBOARD_VOICE PROPERTY STRINGS auto festival espeak-ng)
set(festival_problem "")
if(NOT CHALKBOARD_FESTIVAL)
  set(festival_problem "festival is not installed")
else()
  execute_process(COMMAND ${CHALKBOARD_FESTIVAL} -b "(voice_${festival_voice})"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(festival_problem "festival has no voice ${festival_voice}")
  endif()
endif()
if(CHALKBOARD_VOICE STREQUAL "festival" OR
   (CHALKBOARD_VOICE STREQUAL "auto" AND NOT festival_problem))
  if(festival_problem)
    message(FATAL_ERROR "CHALKBOARD_VOICE is festival, but ${festival_problem}: "
      "tools/install.sh installs festival and its voice")
  endif()
  set(speech_engine festival)
  set(speaker "festival's ${festival_voice}")
elseif(CHALKBOARD_VOICE STREQUAL "espeak-ng" OR CHALKBOARD_VOICE STREQUAL "auto")
  if(NOT CHALKBOARD_ESPEAK AND CHALKBOARD_VOICE STREQUAL "auto")
    message(FATAL_ERROR "No voice to speak the game's clips: ${festival_problem}, and espeak-ng "
      "is not installed either; tools/install.sh installs both")
  elseif(NOT CHALKBOARD_ESPEAK)
    message(FATAL_ERROR "CHALKBOARD_VOICE is espeak-ng, which is not installed: "
      "tools/install.sh installs it")
  endif()
  if(CHALKBOARD_VOICE STREQUAL "auto")
    message(WARNING "${festival_problem}: the spoken clips are made with espeak-ng, which "
      "sounds robotic and is hard for a child to follow. tools/install.sh installs festival "
      "and its voice.")
  endif()
  set(speech_engine espeak-ng)
  set(speaker "espeak-ng's ${espeak_voice}")
else()
  message(FATAL_ERROR "CHALKBOARD_VOICE is ${CHALKBOARD_VOICE}: auto, festival or espeak-ng")
endif()
message(STATUS "Spoken clips: ${speaker}")

# Speaks every "<name>": "<words>" of the object at the JSON path given after `json`. How a clip
# is said (its speed, its pitch, a letter by its name) is its kind's, the part of its name
# before the first "_". A clip is made again only when its recipe, written here, changes: the
# words, its kind's settings or the voice.
function(speak_clips file json)
  sound_list_read(clip_count ${file} "${json}" LENGTH ${ARGN})
  math(EXPR last_clip "${clip_count} - 1")
  foreach(i RANGE ${last_clip})
    sound_list_read(name ${file} "${json}" MEMBER ${ARGN} ${i})
    sound_list_read(words ${file} "${json}" GET ${ARGN} ${name})
    string(REGEX REPLACE "_.*" "" kind ${name})
    string(JSON settings ERROR_VARIABLE problem GET "${voice_list}" kinds ${kind})
    if(problem)
      message(FATAL_ERROR "${file}: ${name}: its kind \"${kind}\" is not one of the kinds in "
        "${sound_lists}/voice.json")
    endif()
    sound_list_read(speed ${sound_lists}/voice.json "${settings}" GET speed)
    sound_list_read(halftones ${sound_lists}/voice.json "${settings}" GET halftones)
    string(JSON letter ERROR_VARIABLE problem GET "${settings}" letter)
    if(problem)
      set(letter OFF)
    endif()
    string(FIND "${words}" "]==]" bracket)
    if(NOT bracket EQUAL -1)
      message(FATAL_ERROR "${file}: ${name}: the words may not hold \"]==]\"")
    endif()
    set(recipe ${sound_work}/${name}.recipe.cmake)
    file(WRITE ${recipe}.new
      "set(ENGINE ${speech_engine})\n"
      "set(TEXT [==[${words}]==])\n"
      "set(LETTER ${letter})\n"
      "set(SPEED ${speed})\n"
      "set(HALFTONES ${halftones})\n"
      "set(FESTIVAL_VOICE ${festival_voice})\n"
      "set(ESPEAK_VOICE ${espeak_voice})\n"
      "set(ESPEAK_SPEED ${espeak_speed})\n"
      "set(ESPEAK_PITCH ${espeak_pitch})\n"
      "set(LOUDNESS ${voice_loudness})\n"
      "set(SAMPLE_RATE ${CHALKBOARD_MIXER_RATE})\n"
      "set(QUALITY 4)\n")
    file(COPY_FILE ${recipe}.new ${recipe} ONLY_IF_DIFFERENT)
    # A clip made as a .wav by an older build would be found before its .ogg.
    file(REMOVE ${CHALKBOARD_SOUND_DIR}/${name}.wav)
    set(output ${CHALKBOARD_SOUND_DIR}/${name}.ogg)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DRECIPE=${recipe} -DSOX=${CHALKBOARD_SOX}
              -DFESTIVAL=${CHALKBOARD_FESTIVAL} -DESPEAK=${CHALKBOARD_ESPEAK}
              -DWORK=${sound_work} -DOUTPUT=${output}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/speak_clip.cmake
      DEPENDS ${recipe} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/speak_clip.cmake
      COMMENT "Speaking ${name} (${speaker})"
      VERBATIM)
    list(APPEND sound_outputs ${output})
  endforeach()
  set(sound_outputs ${sound_outputs} PARENT_SCOPE)
endfunction()

# The mixer's rate (src/platform/audio/audio_system.cpp): clips at it are played as they are.
set(CHALKBOARD_MIXER_RATE 44100)
speak_clips(${list_file} "${voice_list}" clips)
# What the game says when it shows an instruction: the game reads the same list to find the clip
# for a text it shows.
file(READ ${sound_lists}/instructions.json instruction_list)
speak_clips(${sound_lists}/instructions.json "${instruction_list}")

# Effects: sox's repeatable mode (-R) makes the noise the same on every build.
set(list_file ${sound_lists}/effects.json)
file(READ ${list_file} effect_list)
sound_list_read(effect_count ${list_file} "${effect_list}" LENGTH)
math(EXPR last_effect "${effect_count} - 1")
foreach(i RANGE ${last_effect})
  sound_list_read(name ${list_file} "${effect_list}" MEMBER ${i})
  sound_list_read(recipe ${list_file} "${effect_list}" GET ${name})
  separate_arguments(recipe UNIX_COMMAND "${recipe}")
  set(output ${CHALKBOARD_SOUND_DIR}/${name}.wav)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CHALKBOARD_SOX} -R -n -r 22050 -c 1 -b 16 ${output} ${recipe}
    DEPENDS ${sound_lists}/effects.json
    COMMENT "Synthesising ${name}"
    VERBATIM)
  list(APPEND sound_outputs ${output})
endforeach()

set(list_file ${sound_lists}/music.json)
file(READ ${list_file} music_list)
sound_list_read(tune_count ${list_file} "${music_list}" LENGTH)
math(EXPR last_tune "${tune_count} - 1")
foreach(i RANGE ${last_tune})
  sound_list_read(name ${list_file} "${music_list}" MEMBER ${i})
  set(output ${CHALKBOARD_SOUND_DIR}/${name}.ogg)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOX=${CHALKBOARD_SOX} -DMUSIC=${sound_lists}/music.json
            -DTUNE=${name} -DWORK=${sound_work} -DOUTPUT=${output}
            -P ${CMAKE_CURRENT_LIST_DIR}/make_tune.cmake
    DEPENDS ${sound_lists}/music.json ${CMAKE_CURRENT_LIST_DIR}/make_tune.cmake
    COMMENT "Composing ${name}"
    VERBATIM)
  list(APPEND sound_outputs ${output})
endforeach()

add_custom_target(chalkboard_sounds ALL DEPENDS ${sound_outputs})

# Wired at the end of the top-level directory, so that this file may be included anywhere in it.
function(chalkboard_use_sounds)
  # The program and everything that links it (every test program) know where the clips are.
  if(TARGET chalkboard_app)
    add_dependencies(chalkboard_app chalkboard_sounds)
    target_compile_definitions(chalkboard_app PUBLIC CHALKBOARD_SOUND_DIR="${CHALKBOARD_SOUND_DIR}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL chalkboard_use_sounds)
