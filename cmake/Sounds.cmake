# The game's sounds, made by the build from the lists in assets/sounds (nothing recorded is
# committed). Every clip lands in ${CHALKBOARD_SOUND_DIR} as <name>.wav or <name>.ogg, where the
# audio clip library finds it by name.
#
#   voice.json    spoken clips, read by espeak-ng in one child-friendly voice and trimmed:
#                 { "voice": "en-us+f3", "speed": 140, "pitch": 60,
#                   "clips": { "<name>": "<words>", ... } }
#   instructions.json  what the game says when it shows an instruction, in the same voice:
#                 { "<name>": "<the words on screen>", ... }
#   effects.json  effects and loops, synthesised by sox from nothing:
#                 { "<name>": "<sox effects, as after 'sox -n out.wav'>", ... }
#   music.json    tunes, rendered note by note by make_tune.cmake (see there for the notes)
#
# Include this file from the top-level CMakeLists.txt; it makes the target chalkboard_sounds
# (part of "all") and, once the targets exist, makes the game and the platform tests depend on
# it and tells them the folder as CHALKBOARD_SOUND_DIR.

find_program(CHALKBOARD_ESPEAK espeak-ng REQUIRED)
find_program(CHALKBOARD_SOX sox REQUIRED)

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

# Spoken clips: leading and trailing silence is cut, so that a clip's length is how long it talks.
set(list_file ${sound_lists}/voice.json)
file(READ ${list_file} voice_list)
sound_list_read(voice ${list_file} "${voice_list}" GET voice)
sound_list_read(voice_speed ${list_file} "${voice_list}" GET speed)
sound_list_read(voice_pitch ${list_file} "${voice_list}" GET pitch)

# Speaks every "<name>": "<words>" of the object at the JSON path given after `json`, in the
# voice of voice.json.
function(speak_clips file json)
  sound_list_read(clip_count ${file} "${json}" LENGTH ${ARGN})
  math(EXPR last_clip "${clip_count} - 1")
  foreach(i RANGE ${last_clip})
    sound_list_read(name ${file} "${json}" MEMBER ${ARGN} ${i})
    sound_list_read(words ${file} "${json}" GET ${ARGN} ${name})
    set(output ${CHALKBOARD_SOUND_DIR}/${name}.wav)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CHALKBOARD_ESPEAK} -v ${voice} -s ${voice_speed} -p ${voice_pitch}
              -w ${sound_work}/${name}.wav ${words}
      COMMAND ${CHALKBOARD_SOX} ${sound_work}/${name}.wav ${output}
              silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.02 0.05 gain -n -1
      DEPENDS ${file} ${sound_lists}/voice.json
      COMMENT "Speaking ${name}"
      VERBATIM)
    list(APPEND sound_outputs ${output})
  endforeach()
  set(sound_outputs ${sound_outputs} PARENT_SCOPE)
endfunction()

speak_clips(${list_file} "${voice_list}" clips)
# What the game says when it shows an instruction: the game reads the same list to find the clip
# for a text it shows.
set(list_file ${sound_lists}/instructions.json)
file(READ ${list_file} instruction_list)
speak_clips(${list_file} "${instruction_list}")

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
