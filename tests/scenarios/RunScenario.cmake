# Runs scenario scripts through the survival executable as a user would:
# headless, one data folder for every script in SCRIPTS (so a later run sees
# what an earlier one left), in SCENE (default Sample), each expected to exit
# with EXIT (default 0), from the assets folder ASSETS and with the random
# seed SEED when given. When
# STDERR is given, the last run's standard error must match that regular
# expression. With OVERLAY, the game runs on a copy of ASSETS with the
# overlay's files laid over it (a small fixture game); with HOST and ROUTES,
# beside a loopback server (scenario_host) whose address replaces @SERVER@ in
# ARGS (more flags, separated by "|").
#   cmake -DSURVIVAL=<exe> -DWORK=<folder> -DSCRIPTS=<a.scenario|b.scenario> [-DSCENE=name] [-DSEED=N] [-DEXIT=N] [-DSTDERR=regex]
#         [-DASSETS=<folder> -DOVERLAY=<folder>] [-DHOST=<scenario_host> -DROUTES=<routes.json>] [-DARGS=<a|b>] -P RunScenario.cmake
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
    # Each overlay file replaces its shipped namesake whatever the two files' times: file(COPY)
    # would skip one whose time matches (a checkout can write both in the same second).
    file(GLOB_RECURSE overlay_files RELATIVE "${OVERLAY}" "${OVERLAY}/*")
    foreach(relative IN LISTS overlay_files)
        if(NOT relative MATCHES "(^|/)routes-[^/]*\\.json$")
            get_filename_component(folder "${WORK}/assets/${relative}" DIRECTORY)
            file(MAKE_DIRECTORY "${folder}")
            file(COPY_FILE "${OVERLAY}/${relative}" "${WORK}/assets/${relative}")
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
