# Speaks one clip and writes it as the mixer plays it. Run by the build (see Sounds.cmake):
#   cmake -DRECIPE=<name.cmake> -DSOX=<sox> [-DFESTIVAL=<festival>] [-DESPEAK=<espeak-ng>]
#         -DWORK=<folder> -DOUTPUT=<file.ogg> -P speak_clip.cmake
# The recipe, written by the configuration, sets ENGINE (festival or espeak-ng), TEXT, LETTER
# (true when TEXT is a letter to be said by its name), SPEED (in percent of the voice's own: 80
# is a fifth slower), HALFTONES (pitch above the voice's own, for espeak-ng only: festival's HTS
# engine takes no pitch setting, and shifting its sound afterwards blurs the words), the voice of
# each engine (FESTIVAL_VOICE; ESPEAK_VOICE, ESPEAK_SPEED, ESPEAK_PITCH), LOUDNESS (the clip's
# RMS level in dBFS), SAMPLE_RATE and QUALITY (Ogg Vorbis, 0-10).
#
# The clip is cut to where the voice starts and stops, resampled to the mixer's rate and levelled
# so that every clip is as loud as the others, whatever the voice made.

cmake_minimum_required(VERSION 3.25)
include(${RECIPE})
get_filename_component(name ${OUTPUT} NAME_WE)
set(spoken ${WORK}/${name}.spoken.wav)
set(trimmed ${WORK}/${name}.trimmed.wav)
file(REMOVE ${spoken})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE why OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: ${what} failed (${status}): ${why}${out}")
  endif()
  set(run_output "${out}${why}" PARENT_SCOPE)
endfunction()

if(ENGINE STREQUAL "festival")
  # Festival reads the words from a Scheme file: quotes and backslashes in them are escaped.
  string(REPLACE "\\" "\\\\" words "${TEXT}")
  string(REPLACE "\"" "\\\"" words "${words}")
  if(LETTER)
    # A letter on its own is a noun: the lexicon then gives its name ("ay", not the article).
    string(TOLOWER "${words}" words)
    set(utterance "(Utterance Words ((\"${words}\" ((pos nn)))))")
  else()
    set(utterance "(Utterance Text \"${words}\")")
  endif()
  file(WRITE ${WORK}/${name}.scm
    "(voice_${FESTIVAL_VOICE})\n"
    "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" (/ ${SPEED} 100.0)))))\n"
    "(set! utt (utt.synth ${utterance}))\n"
    "(utt.save.wave utt \"${spoken}\" 'riff)\n")
  run("festival" ${FESTIVAL} -b ${WORK}/${name}.scm)
else()
  # espeak-ng's speed is in words a minute and its pitch 0-99: the same speed and rise, scaled.
  math(EXPR speed "${ESPEAK_SPEED} * ${SPEED} / 100")
  math(EXPR pitch "${ESPEAK_PITCH} + ${HALFTONES} * 4")
  run("espeak-ng" ${ESPEAK} -v ${ESPEAK_VOICE} -s ${speed} -p ${pitch} -w ${spoken} "${TEXT}")
endif()
if(NOT EXISTS ${spoken})
  message(FATAL_ERROR "${name}: ${ENGINE} wrote no sound for \"${TEXT}\": ${run_output}")
endif()

# Cut where the sound rises above -60 dB: the quiet burst of a first "p" or a last "k" stays.
run("sox (cutting the silence)" ${SOX} -R ${spoken} -c 1 -b 16 ${trimmed}
    silence 1 0.01 0.1% reverse silence 1 0.01 0.1% reverse pad 0.02 0.05 rate -v ${SAMPLE_RATE})
run("sox (measuring the level)" ${SOX} ${trimmed} -n stats)
if(NOT run_output MATCHES "Pk lev dB +(-?[0-9.]+)")
  message(FATAL_ERROR "${name}: sox measured no peak: ${run_output}")
endif()
set(peak ${CMAKE_MATCH_1})
if(NOT run_output MATCHES "RMS lev dB +(-?[0-9.]+)")
  message(FATAL_ERROR "${name}: sox measured no level: ${run_output}")
endif()
set(rms ${CMAKE_MATCH_1})

# Levels in hundredths of a decibel: CMake counts in integers.
function(hundredths decimal out)
  if(NOT decimal MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "${name}: ${decimal} is not a level in decibels")
  endif()
  string(SUBSTRING "${CMAKE_MATCH_4}00" 0 2 fraction)
  math(EXPR value "${CMAKE_MATCH_2} * 100 + ${fraction}")
  set(${out} ${CMAKE_MATCH_1}${value} PARENT_SCOPE)
endfunction()
hundredths(${rms} rms)
hundredths(${peak} peak)
hundredths(${LOUDNESS} target)
# The clip is raised or lowered to the loudness, unless that would lift its loudest instant
# above -1 dBFS: then only that far (a sharp "p" would otherwise clip).
math(EXPR gain "${target} - (${rms})")
math(EXPR headroom "-100 - (${peak})")
if(gain GREATER headroom)
  set(gain ${headroom})
endif()
set(sign "")
if(gain LESS 0)
  set(sign -)
  math(EXPR gain "-(${gain})")
endif()
math(EXPR whole "${gain} / 100")
math(EXPR part "${gain} % 100 + 100")
string(SUBSTRING ${part} 1 2 part)
run("sox (levelling)" ${SOX} -R ${trimmed} -C ${QUALITY} ${OUTPUT} gain ${sign}${whole}.${part})
