# Runs one scenario twice, each time in the same folder emptied first (the
# start-up line and the save print the data folder's whole path) with the
# same seed, and requires the two log files to be
# identical line for line: a scripted session on the simulated clock must not
# depend on anything but its script, seed and data. SCENE (default Sample),
# ASSETS (an assets folder) and SEED (default 7) are optional.
#   cmake -DSURVIVAL=<exe> -DWORK=<folder> -DSCRIPT=<file> [-DSCENE=name] [-DASSETS=folder] [-DSEED=N]
#         -P SameTwice.cmake
if(NOT SURVIVAL OR NOT WORK OR NOT SCRIPT)
    message(FATAL_ERROR "pass -DSURVIVAL=<executable> -DWORK=<folder> -DSCRIPT=<script>")
endif()
if(NOT DEFINED SCENE)
    set(SCENE Sample)
endif()
if(NOT DEFINED SEED)
    set(SEED 7)
endif()
set(assets_flag "")
if(DEFINED ASSETS)
    set(assets_flag --assets "${ASSETS}")
endif()
foreach(run first second)
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}")
    execute_process(
        COMMAND "${SURVIVAL}" --headless ${assets_flag} --scene "${SCENE}" --seed "${SEED}" --scenario "${SCRIPT}" --data-dir data --log-file session.log
        WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE result ERROR_VARIABLE stderr_text)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${result}:\n${stderr_text}")
    endif()
    file(READ "${WORK}/session.log" log_${run})
endforeach()
if(NOT log_first STREQUAL log_second)
    message(FATAL_ERROR "the two runs logged differently:\n--- first\n${log_first}\n--- second\n${log_second}")
endif()
string(FIND "${log_first}" "Scenario passed" passed_at)
if(passed_at EQUAL -1)
    message(FATAL_ERROR "the session did not pass:\n${log_first}")
endif()
