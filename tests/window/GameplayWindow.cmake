# The gameplay scene in a window on a virtual display, landscape and portrait:
# the sky above, the terrain below, the hunger bar at the top left, the
# briefing panel in the middle. The screenshots stay in WORK.
foreach(var SURVIVAL PROBE XVFB_RUN WORK)
    if(NOT ${var})
        message(FATAL_ERROR "pass -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_checked what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
endfunction()

run_checked("landscape screenshot"
    ${XVFB_RUN} -a -s "-screen 0 1280x720x24" "${SURVIVAL}" --scene GamePlay --window 1280x720 --run-for 0.5
    --screenshot "${WORK}/gameplay-landscape.png" --data-dir "${WORK}/data")
# Image coordinates, origin top-left.
run_checked("landscape pixels" "${PROBE}" "${WORK}/gameplay-landscape.png"
    1260,160:sky 640,705:ground 30,700:ground 200,34:orange "640,420:#1b1f23+-24")

run_checked("portrait screenshot"
    ${XVFB_RUN} -a -s "-screen 0 1280x1280x24" "${SURVIVAL}" --scene GamePlay --window 1280x720 --portrait
    --run-for 0.5 --screenshot "${WORK}/gameplay-portrait.png" --data-dir "${WORK}/data")
run_checked("portrait pixels" "${PROBE}" "${WORK}/gameplay-portrait.png"
    700,1270:ground 200,34:orange "80,500:#1b1f23+-24")
