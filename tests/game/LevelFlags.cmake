# --level and --survival start the gameplay scene without --scene GamePlay,
# and a level the game does not have stops the run with a short message and a
# non-zero exit, before any frame.
if(NOT SURVIVAL OR NOT WORK OR NOT FIXTURES)
    message(FATAL_ERROR "pass -DSURVIVAL=<executable> -DWORK=<folder> -DFIXTURES=<folder>")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Each case: the arguments, separated by commas, "|" the exit code, "|" a part of the output.
set(cases
    "--level,3,--scenario,${FIXTURES}/Level3Start.scenario|0|Scenario passed: 3 steps"
    "--survival,--scenario,${FIXTURES}/SurvivalStart.scenario|0|Scenario passed: 1 step"
    "--level,6,--run-for,0.1|1|--level must be 1 to 5, got 6"
    "--scene,GamePlay,--level,99,--run-for,0.1|1|--level must be 1 to 5, got 99"
    "--level,99,--scenario,${FIXTURES}/Level3Start.scenario|2|--level must be 1 to 5, got 99")
set(run 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 arguments)
    list(GET fields 1 expected_exit)
    list(GET fields 2 expected)
    string(REPLACE "," ";" parts "${arguments}")
    math(EXPR run "${run} + 1")
    execute_process(COMMAND "${SURVIVAL}" --headless ${parts} --seed 7 --data-dir "${WORK}/data${run}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL expected_exit)
        message(FATAL_ERROR "'${parts}' exited with ${result}, not ${expected_exit}:\n${out}${err}")
    endif()
    string(FIND "${out}${err}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "'${parts}' did not say '${expected}':\n${out}${err}")
    endif()
endforeach()
