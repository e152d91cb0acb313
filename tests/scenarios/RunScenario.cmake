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
# SERVER_ARGS, and LAST_SERVER_ARGS added for the last script only (a fault
# met by a second start that a first one set up). When LOG is given, the last run's log file must match that
# regular expression; with SECRET_FROM (a project settings record), its
# UserSignature must appear in no log of the game or the server. Each entry
# "FILE=REGEX" of DATA_FILES names a file of the data folder that must exist
# after the last run and match the regular expression; no file of the data
# folder may match a glob of NO_DATA_FILES.
#   cmake -DSURVIVAL=<exe> -DWORK=<folder> -DSCRIPTS=<a.scenario|b.scenario> [-DSCENE=name] [-DSEED=N] [-DEXIT=N] [-DSTDERR=regex]
#         [-DASSETS=<folder> -DOVERLAY=<folder>] [-DHOST=<scenario_host> -DROUTES=<routes.json>] [-DARGS=<a|b>]
#         [-DSERVER_HOST=<project_server_host> -DSERVER=<project-server> [-DSERVER_ARGS=<a|b>]] [-DLOG=regex]
#         [-DLAST_SERVER_ARGS=<a|b>] [-DSECRET_FROM=<PFKSettings.json>] [-DDATA_FILES=<file=regex|...>] [-DNO_DATA_FILES=<glob|...>]
#         -P RunScenario.cmake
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
list(LENGTH scripts scriptCount)
set(run 0)
foreach(script IN LISTS scripts)
    math(EXPR run "${run} + 1")
    set(runLaunch ${launch})
    if(DEFINED SERVER_HOST AND DEFINED LAST_SERVER_ARGS AND run EQUAL scriptCount)
        string(REPLACE "|" ";" lastArgs "${LAST_SERVER_ARGS}")
        # The server's flags go before the separator that ends them.
        list(POP_BACK runLaunch)
        list(APPEND runLaunch ${lastArgs} --)
    endif()
    execute_process(
        COMMAND ${runLaunch} "${SURVIVAL}" ${extra} --headless --scene "${SCENE}" --scenario "${script}" --data-dir "${WORK}/data" --log-file "${WORK}/run${run}.log"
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
if(DEFINED DATA_FILES)
    string(REPLACE "|" ";" dataFiles "${DATA_FILES}")
    foreach(entry IN LISTS dataFiles)
        string(FIND "${entry}" "=" at)
        if(at LESS 1)
            message(FATAL_ERROR "DATA_FILES entry '${entry}' is not FILE=REGEX")
        endif()
        string(SUBSTRING "${entry}" 0 ${at} dataFile)
        math(EXPR after "${at} + 1")
        string(SUBSTRING "${entry}" ${after} -1 pattern)
        if(NOT EXISTS "${WORK}/data/${dataFile}")
            message(FATAL_ERROR "the data folder has no ${dataFile}")
        endif()
        file(READ "${WORK}/data/${dataFile}" dataText)
        if(NOT dataText MATCHES "${pattern}")
            message(FATAL_ERROR "${dataFile} does not match '${pattern}':\n${dataText}")
        endif()
    endforeach()
endif()
if(DEFINED NO_DATA_FILES)
    string(REPLACE "|" ";" globs "${NO_DATA_FILES}")
    foreach(glob IN LISTS globs)
        file(GLOB_RECURSE found RELATIVE "${WORK}/data" "${WORK}/data/${glob}")
        if(found)
            message(FATAL_ERROR "the data folder holds ${found} (matching ${glob})")
        endif()
    endforeach()
endif()
if(DEFINED SECRET_FROM)
    file(READ "${SECRET_FROM}" settings_text)
    string(JSON secret GET "${settings_text}" UserSignature)
    file(GLOB logs "${WORK}/run*.log" "${WORK}/server/server.out" "${WORK}/server/server.log" "${WORK}/server/admin.out")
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
