# Flags that cannot work together are refused before anything starts, each
# with a message that says what to change.
if(NOT SURVIVAL OR NOT WORK)
    message(FATAL_ERROR "pass -DSURVIVAL=<executable> -DWORK=<folder>")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Each case: the arguments, separated by commas, then "|" and a part of the message.
set(cases
    "--headless,--record,${WORK}/r.scenario|records a player's input in the window"
    "--headless,--screenshot,${WORK}/s.png,--run-for,1|needs the window to draw the frame"
    "--screenshot,${WORK}/s.png|needs --run-for"
    "--window,10x10|expected WIDTHxHEIGHT, each 64 to 16384, got '10x10'"
    "--window,wide|expected WIDTHxHEIGHT"
    "--run-for,-1|--run-for: must be 0 or more seconds, got '-1'"
    "--run-for,nan|--run-for: must be 0 or more seconds, got 'nan'"
    "--server,ftp://server.test|--server: only http and https addresses are allowed, not 'ftp'"
    "--probe,not-a-url|--probe: it is not a URL"
    "--eea-lookup,ftp://eea.test|--eea-lookup: only http and https addresses are allowed"
    "--ad-network,sometimes|--ad-network: unknown behaviour 'sometimes'"
    "--http-timeout,0|--http-timeout: must be 0.1 to 600 seconds, got '0'"
    "--level,0|--level: must be a level number from 1, got '0'"
    "--level,3,--scene,Demo|--level: plays in the GamePlay scene, not 'Demo'; drop --scene"
    "--survival,--scene,MainMenu|--survival: plays in the GamePlay scene, not 'MainMenu'"
    "--level,2,--survival|--level excludes --survival")
foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} arguments)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${case}" ${after} -1 expected)
    string(REPLACE "," ";" parts "${arguments}")
    execute_process(COMMAND "${SURVIVAL}" ${parts} --data-dir "${WORK}/data"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(result EQUAL 0)
        message(FATAL_ERROR "'${parts}' was accepted")
    endif()
    string(FIND "${out}${err}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "'${parts}' was refused without saying '${expected}':\n${out}${err}")
    endif()
    # A range is said in words, not as bounds printed to fifteen digits.
    if("${out}${err}" MATCHES "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]")
        message(FATAL_ERROR "'${parts}' was refused with a long number:\n${out}${err}")
    endif()
    if(EXISTS "${WORK}/data")
        message(FATAL_ERROR "'${parts}' started a session before refusing")
    endif()
endforeach()
