# Damaged and hostile files met by the survival executable as a user runs it:
# each case plants a file, runs a headless session, and checks the exit code
# and a line that says what was done about the file. None may end the process
# any other way, and none may make it wait.
cmake_minimum_required(VERSION 3.25)
if(NOT SURVIVAL OR NOT WORK)
    message(FATAL_ERROR "pass -DSURVIVAL=<executable> -DWORK=<folder>")
endif()

# Each case: a name, what to plant (FILE:TEXT writes TEXT, FIFO:FILE makes a
# named pipe; FILE is relative to the case's folder), the extra arguments
# separated by commas, the exit code, and a part of the log.
set(cases
    "SettingsNumberBeyondADouble|settings.json:{\"ProjectID\": 1e400}|--settings,@/settings.json|1|number overflow"
    "SettingsFifo|FIFO:settings.json|--settings,@/settings.json|1|is a FIFO, not a regular file"
    "SaveNumberBeyondADouble|data/SavedGame.json:{\"Coins\": 1e400}||0|Resetting your progress"
    "PreferencesNumberBeyondADouble|data/preferences.json:{\"a\": 1e400}||0|could not be read ([json.exception.out_of_range.406] number overflow"
    "PreferencesFifo|FIFO:data/preferences.json||0|is a FIFO, not a regular file")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 plant)
    list(GET fields 2 arguments)
    list(GET fields 3 expected_exit)
    list(GET fields 4 expected_log)
    set(folder "${WORK}/${name}")
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}/data")
    if(plant MATCHES "^FIFO:(.*)$")
        execute_process(COMMAND mkfifo "${folder}/${CMAKE_MATCH_1}" RESULT_VARIABLE made)
        if(NOT made EQUAL 0)
            message(FATAL_ERROR "${name}: cannot make a FIFO")
        endif()
    else()
        string(FIND "${plant}" ":" colon)
        string(SUBSTRING "${plant}" 0 ${colon} file)
        math(EXPR after "${colon} + 1")
        string(SUBSTRING "${plant}" ${after} -1 text)
        file(WRITE "${folder}/${file}" "${text}")
    endif()
    string(REPLACE "@" "${folder}" arguments "${arguments}")
    string(REPLACE "," ";" arguments "${arguments}")
    execute_process(
        COMMAND "${SURVIVAL}" --headless --scene Sample --run-for 1 --data-dir "${folder}/data"
                --log-file "${folder}/run.log" ${arguments}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
    if(NOT result STREQUAL "${expected_exit}")
        message(FATAL_ERROR "${name}: exited with '${result}', expected ${expected_exit}:\n${out}${err}")
    endif()
    file(READ "${folder}/run.log" log)
    string(FIND "${log}" "${expected_log}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name}: the log lacks '${expected_log}':\n${log}")
    endif()
endforeach()
