# Lets the autoplayer play the first level headless with the same seed on this
# machine and on the emulated one, and fails unless both print the same log: the
# menus, the shot and the seed's cash bonus.
#   cmake -DNATIVE=<game> -DEMULATED=<emulator;args;game> -DWORK=<folder> -DSEED=<n> -P SameSeedRuns.cmake
foreach(side NATIVE EMULATED)
  file(REMOVE_RECURSE ${WORK}/${side})
  execute_process(COMMAND ${${side}} --headless --autoplay --levels 0-0 --seed ${SEED} --data-dir ${WORK}/${side}
                  OUTPUT_VARIABLE log_${side} ERROR_VARIABLE log_${side} RESULT_VARIABLE code_${side})
  if(NOT code_${side} EQUAL 0)
    message(FATAL_ERROR "${side} run failed (${code_${side}}):\n${log_${side}}")
  endif()
endforeach()
if(NOT log_NATIVE STREQUAL log_EMULATED)
  file(WRITE ${WORK}/native.log "${log_NATIVE}")
  file(WRITE ${WORK}/emulated.log "${log_EMULATED}")
  message(FATAL_ERROR "Seed ${SEED}: the logs differ; see ${WORK}/native.log and ${WORK}/emulated.log")
endif()
string(REGEX MATCHALL "\n" lines "${log_NATIVE}")
list(LENGTH lines count)
message("Seed ${SEED}: the same ${count} lines on both")
