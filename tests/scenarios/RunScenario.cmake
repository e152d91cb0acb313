# Runs scenario scripts through the survival executable as a user would:
# headless, one data folder for every script in SCRIPTS (so a later run sees
# what an earlier one left), in SCENE (default Sample), each expected to exit
# with EXIT (default 0), from the assets folder ASSETS and with the random
# seed SEED when given. When
# STDERR is given, the last run's standard error must match that regular
# expression. With OVERLAY, the game runs on a copy of ASSETS with the
# overlay's files laid over it (a small fixture game); with HOST and ROUTES,
# beside a loopback server (scenario_host) whose address replaces @SERVER@ in
# ARGS (more flags, separated by "|"); with SERVER_HOST and SERVER, beside the
# real project server seeded with its demo (project_server_host, which also
# gives @REFUSED@, an address where nothing listens), started with
# SERVER_ARGS. When LOG is given, the last run's log file must match that
# regular expression; with SECRET_FROM (a project settings record), its
# UserSignature must appear in no log of the game or the server.
#   cmake -DSURVIVAL=<exe> -DWORK=<folder> -DSCRIPTS=<a.scenario|b.scenario> [-DSCENE=name] [-DSEED=N] [-DEXIT=N] [-DSTDERR=regex]
#         [-DASSETS=<folder> -DOVERLAY=<folder>] [-DHOST=<scenario_host> -DROUTES=<routes.json>] [-DARGS=<a|b>]
#         [-DSERVER_HOST=<project_server_host> -DSERVER=<project-server> [-DSERVER_ARGS=<a|b>]] [-DLOG=regex]
#         [-DSECRET_FROM=<PFKSettings.json>] -P RunScenario.cmake
if(NOT SURVIVAL OR NOT WORK OR NOT SCRIPTS)
    message(FATAL_ERROR "pass -DSURVIVAL=<executable> -DWORK=<folder> -DSCRIPTS=<script|script...>")
endif()
if(NOT DEFINED EXIT)
    set(EXIT 0)
endif()
if(NOT DEFINED SCENE)
    set(SCENE Sample)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(extra "")
if(DEFINED OVERLAY)
    file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
    # File by file: file(COPY) skips a file whose copy has the same time
    # stamp, which a fresh checkout gives an overlay file and the one it replaces.
    file(GLOB_RECURSE overlayFiles RELATIVE "${OVERLAY}" "${OVERLAY}/*")
    foreach(overlayFile IN LISTS overlayFiles)
        get_filename_component(overlayName "${overlayFile}" NAME)
        if(NOT overlayName MATCHES "^routes-.*\\.json$")
            get_filename_component(overlayDir "${WORK}/assets/${overlayFile}" DIRECTORY)
            file(MAKE_DIRECTORY "${overlayDir}")
            file(COPY_FILE "${OVERLAY}/${overlayFile}" "${WORK}/assets/${overlayFile}")
        endif()
    endforeach()
    list(APPEND extra --assets "${WORK}/assets")
elseif(DEFINED ASSETS)
    list(APPEND extra --assets "${ASSETS}")
endif()
if(DEFINED SEED)
    list(APPEND extra --seed "${SEED}")
endif()
if(DEFINED ARGS)
    string(REPLACE "|" ";" more "${ARGS}")
    list(APPEND extra ${more})
endif()
set(launch "")
if(DEFINED HOST)
    set(launch "${HOST}" "${ROUTES}" --)
elseif(DEFINED SERVER_HOST)
    set(launch "${SERVER_HOST}" "${SERVER}" "${WORK}/server")
    if(DEFINED SERVER_ARGS)
        string(REPLACE "|" ";" serverArgs "${SERVER_ARGS}")
        list(APPEND launch ${serverArgs})
    endif()
    list(APPEND launch --)
endif()
set(run 0)
foreach(script IN LISTS scripts)
    math(EXPR run "${run} + 1")
    execute_process(
        COMMAND ${launch} "${SURVIVAL}" ${extra} --headless --scene "${SCENE}" --scenario "${script}" --data-dir "${WORK}/data" --log-file "${WORK}/run${run}.log"
        RESULT_VARIABLE result OUTPUT_VARIABLE stdout_text ERROR_VARIABLE stderr_text)
    if(NOT result EQUAL EXIT)
        message(FATAL_ERROR "${script} exited with ${result}, expected ${EXIT}:\n${stdout_text}\n${stderr_text}")
    endif()
endforeach()
# An invalid script must not start a session, so no data folder appears.
if(EXIT EQUAL 2 AND EXISTS "${WORK}/data")
    message(FATAL_ERROR "the invalid script started a session: ${WORK}/data was created")
endif()
if(DEFINED STDERR AND NOT stderr_text MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error does not match '${STDERR}':\n${stderr_text}")
endif()
if(DEFINED LOG)
    file(READ "${WORK}/run${run}.log" log_text)
    if(NOT log_text MATCHES "${LOG}")
        message(FATAL_ERROR "the log does not match '${LOG}':\n${log_text}")
    endif()
endif()
if(DEFINED SECRET_FROM)
    file(READ "${SECRET_FROM}" settings_text)
    string(JSON secret GET "${settings_text}" UserSignature)
    file(GLOB logs "${WORK}/run*.log" "${WORK}/server/server.out" "${WORK}/server/server.log")
    list(LENGTH logs count)
    if(secret STREQUAL "" OR count LESS 2)
        message(FATAL_ERROR "no signature in ${SECRET_FROM}, or no logs to look through: ${logs}")
    endif()
    foreach(log IN LISTS logs)
        file(READ "${log}" text)
        string(FIND "${text}" "${secret}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "the signature appears in ${log}")
        endif()
    endforeach()
endif()
