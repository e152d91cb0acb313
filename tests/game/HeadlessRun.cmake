# Runs the survival executable headless on the sample scene with a fresh data
# folder and a log file, and checks what a user would: exit code 0, the data
# folder created, and the scene's behaviours at work in the log file.
if(NOT SURVIVAL OR NOT WORK)
    message(FATAL_ERROR "pass -DSURVIVAL=<executable> -DWORK=<folder>")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${SURVIVAL}" --headless --scene Sample --run-for 3 --data-dir "${WORK}/data" --log-file "${WORK}/run.log"
    RESULT_VARIABLE result ERROR_VARIABLE stderr_text)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "survival exited with ${result}:\n${stderr_text}")
endif()
if(NOT IS_DIRECTORY "${WORK}/data")
    message(FATAL_ERROR "the data folder was not created")
endif()
file(READ "${WORK}/run.log" log)
foreach(expected
        "[info] Beacon 'Beacon' started"
        "[info] Beacon 'Beacon': hello from a routine"
        "[info] Beacon 'Beacon': pulse 2 at"
        "[info] Ran 180 frames, 3.00 s of game time")
    string(FIND "${log}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "log lacks '${expected}':\n${log}")
    endif()
endforeach()

execute_process(COMMAND "${SURVIVAL}" --headless --scene Nowhere --run-for 1 --data-dir "${WORK}/data"
    RESULT_VARIABLE bad_result ERROR_VARIABLE bad_stderr)
if(bad_result EQUAL 0 OR NOT bad_stderr MATCHES "Scene 'Nowhere' couldn't be loaded")
    message(FATAL_ERROR "an unknown scene must fail with a clear message, got ${bad_result}:\n${bad_stderr}")
endif()
