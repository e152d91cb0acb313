# A scenario's game-time wait under a crawling clock fails in the window with
# the message headless runs give, naming the step, instead of running on.
#   cmake -DSURVIVAL=<exe> -DXVFB_RUN=<xvfb-run> -DSCRIPTS=<folder> -DWORK=<folder> -P WindowStalledWait.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WindowScript.cmake)
window_script_needs(SURVIVAL XVFB_RUN SCRIPTS WORK)
set(expected "Scenario failed: line 4: wait 1s: game time has stood still (time scale 0.01) for 30 s of real time")
foreach(mode window headless)
    set(flags --window 320x240)
    if(mode STREQUAL "headless")
        set(flags --headless)
    endif()
    execute_process(
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" "${SURVIVAL}" ${flags} --scene Sample
                --scenario "${SCRIPTS}/stalled-wait.scenario" --data-dir "${WORK}/${mode}"
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${out}" "${expected}" at)
    if(NOT result EQUAL 1 OR at EQUAL -1)
        message(FATAL_ERROR "${mode}: exited with ${result}, expected 1 and '${expected}':\n${out}\n${err}")
    endif()
endforeach()
