# The gameplay scene in a window on a virtual display, landscape and portrait:
# the sky above, the terrain below, the hunger bar at the top left, the
# briefing panel in the middle. The screenshots stay in WORK.
include(${CMAKE_CURRENT_LIST_DIR}/WindowScript.cmake)
window_script_needs(SURVIVAL PROBE XVFB_RUN WORK)

run_checked("landscape screenshot"
    ${XVFB_RUN} -a -s "-screen 0 1280x720x24" "${SURVIVAL}" --scene GamePlay --window 1280x720 --run-for 0.5
    --screenshot "${WORK}/gameplay-landscape.png" --data-dir "${WORK}/data")
# Image coordinates, origin top-left.
run_checked("landscape pixels" "${PROBE}" "${WORK}/gameplay-landscape.png"
    1260,160:sky 640,705:ground 30,700:ground 200,34:orange "640,420:#1b1f23+-24")

run_checked("portrait screenshot"
    ${XVFB_RUN} -a -s "-screen 0 1280x1280x24" "${SURVIVAL}" --scene GamePlay --window 1280x720 --portrait
    --run-for 0.5 --screenshot "${WORK}/gameplay-portrait.png" --data-dir "${WORK}/data")
# The bar 32 px lower than in landscape: a portrait phone keeps its notch strip clear at the top.
# No side inset in portrait, so the same point of the bar, between its name and its number, is 32 px further left.
run_checked("portrait pixels" "${PROBE}" "${WORK}/gameplay-portrait.png"
    700,1270:ground 168,68:orange "80,500:#1b1f23+-24")
