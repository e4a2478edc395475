# Replays with a temporary folder of their own and checks that neither a passing run nor an
# aborting one leaves anything in it:
#   cmake -DREPLAY=<fuzz_replay> -DINPUTS=<folder> -DWORK=<folder> -P NoLeftovers.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ${REPLAY} harness ${INPUTS}
                RESULT_VARIABLE passing OUTPUT_QUIET ERROR_VARIABLE passingErrors)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ARDENO_FUZZ_HARNESS_FAIL=check ${REPLAY} harness ${INPUTS}
                RESULT_VARIABLE aborting OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ARDENO_FUZZ_HARNESS_FAIL=sanitizer ${REPLAY} harness ${INPUTS}
                RESULT_VARIABLE stopped OUTPUT_QUIET ERROR_QUIET)
file(GLOB left ${WORK}/*)
file(REMOVE_RECURSE ${WORK})
if(NOT passing EQUAL 0)
  message(FATAL_ERROR "the harness replay failed (${passing}):\n${passingErrors}")
endif()
if(aborting EQUAL 0 OR stopped EQUAL 0)
  message(FATAL_ERROR "a replay that must fail passed (${aborting}, ${stopped})")
endif()
if(left)
  message(FATAL_ERROR "left behind: ${left}")
endif()
