cmake_minimum_required(VERSION 3.25)
# Runs the shipped game on a fresh data folder under WORK (the working folder, where screenshots land):
#   -DREPLAY=file.replay  plays the replay with --headless; a replay whose comments hold
#                         "# continues: other.replay" first plays that one on the same folder (a restart)
#   -DMONKEY=N -DSEED=S   plays N frames of random input with that seed
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

function(run_game)
  execute_process(COMMAND ${VELLMARK} --headless --data-dir ${WORK}/data ${ARGN}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vellmark ${ARGN} exited with ${rc}")
  endif()
endfunction()

if(DEFINED MONKEY)
  run_game(--monkey ${MONKEY} --seed ${SEED})
  return()
endif()

get_filename_component(dir ${REPLAY} DIRECTORY)
set(chain ${REPLAY})
set(at ${REPLAY})
while(TRUE)
  file(STRINGS ${at} before REGEX "^# continues: ")
  if(NOT before)
    break()
  endif()
  list(GET before 0 line)
  string(REGEX REPLACE "^# continues: *" "" name "${line}")
  set(at ${dir}/${name})
  list(PREPEND chain ${at})
endwhile()
foreach(replay ${chain})
  run_game(--replay ${replay})
endforeach()
