# One short, reproducible run of a fuzz target over its seeds:
#   cmake -DFUZZER=<program> -DSEEDS=<seed folder> -DWORK=<scratch folder> -DRUNS=<n> [-DDICT=<file>] -P SmokeRun.cmake
# libFuzzer writes new inputs into the first corpus folder it is given, so that is WORK, never
# the seed folder of the source tree.  A crash, leak, sanitizer report or failed check fails it.
foreach(var FUZZER SEEDS WORK RUNS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SmokeRun.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SEEDS}")
  message(FATAL_ERROR "no seed folder ${SEEDS}")
endif()
set(dict_option)
if(DICT AND EXISTS "${DICT}")
  set(dict_option "-dict=${DICT}")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
execute_process(
  COMMAND "${FUZZER}" -runs=${RUNS} -seed=1 -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 ${dict_option}
          "-artifact_prefix=${WORK}/artifacts/" "${WORK}/corpus" "${SEEDS}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB found "${WORK}/artifacts/*")
  message(FATAL_ERROR "${FUZZER} failed (${status}); reproducer: ${found}")
endif()
