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

# The first run created the save file; a second run must load it, not rewrite
# it with defaults. A hand-set music volume (outside the digest) shows which.
set(save "${WORK}/data/SavedGame.json")
if(NOT EXISTS "${save}")
    message(FATAL_ERROR "the first run did not create ${save}")
endif()
foreach(expected "Playframe: Game save file successfully created at: " "Session ready: level 1, coins 0")
    string(FIND "${log}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "log lacks '${expected}':\n${log}")
    endif()
endforeach()
file(READ "${save}" saved)
string(REPLACE "\"MusicVolume\": 1.0" "\"MusicVolume\": 0.25" edited "${saved}")
if(edited STREQUAL saved)
    message(FATAL_ERROR "unexpected save file layout:\n${saved}")
endif()
file(WRITE "${save}" "${edited}")
execute_process(
    COMMAND "${SURVIVAL}" --headless --scene Sample --run-for 1 --data-dir "${WORK}/data" --log-file "${WORK}/second.log"
    RESULT_VARIABLE second_result)
file(READ "${WORK}/second.log" second_log)
file(READ "${save}" reloaded)
string(FIND "${second_log}" "Playframe: Game save file successfully loaded from: " loaded_at)
string(FIND "${reloaded}" "\"MusicVolume\": 0.25" kept_at)
if(NOT second_result EQUAL 0 OR loaded_at EQUAL -1 OR kept_at EQUAL -1)
    message(FATAL_ERROR "the second run did not load the save file:\n${second_log}\n${reloaded}")
endif()

execute_process(COMMAND "${SURVIVAL}" --headless --scene Nowhere --run-for 1 --data-dir "${WORK}/data"
    RESULT_VARIABLE bad_result ERROR_VARIABLE bad_stderr)
if(bad_result EQUAL 0 OR NOT bad_stderr MATCHES "Scene 'Nowhere' couldn't be loaded")
    message(FATAL_ERROR "an unknown scene must fail with a clear message, got ${bad_result}:\n${bad_stderr}")
endif()
