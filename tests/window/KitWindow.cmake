# The kit's services in a window on a virtual display, in the kit's fixture
# game (tests/scenarios/fixtures/kit): a scripted session through the player's
# input, then its screenshots checked at known pixels. CASE picks the session:
#   music-slider       the slider's drag reaches the volume SDL_mixer plays
#                      (checked by the script itself, reading the output back)
#   graphics-dropdown  the drop-down's Low takes the tower's shadow away, and
#                      keeps it away on the next start
#   fade               a scene change shows black frames between the scenes
#   cmake -DSURVIVAL=<exe> -DPROBE=<png_probe> -DXVFB_RUN=<xvfb-run> -DASSETS=<kit assets>
#         -DSCRIPTS=<folder> -DWORK=<folder> -DCASE=<case> -P KitWindow.cmake
include(${CMAKE_CURRENT_LIST_DIR}/WindowScript.cmake)
window_script_needs(SURVIVAL PROBE XVFB_RUN ASSETS SCRIPTS WORK CASE)

run_checked("${CASE} session"
    ${XVFB_RUN} -a -s "-screen 0 1280x720x24" "${SURVIVAL}" --assets "${ASSETS}" --scene GamePlay
    --window 1280x720 --scenario "${SCRIPTS}/kit-${CASE}.scenario" --data-dir "${WORK}/data"
    --log-file "${WORK}/session.log")

# Image coordinates, origin top-left. The lit ground is #66ab4c; the tower's
# shadow falls on it right of the pause screen, about (950, 290).
if(CASE STREQUAL "graphics-dropdown")
    run_checked("shadow at High" "${PROBE}" "${WORK}/high.png" "950,290:#203619±24" "950,450:#66ab4c±24")
    run_checked("no shadow at Low" "${PROBE}" "${WORK}/low.png" "950,290:#66ab4c±24" "950,450:#66ab4c±24")
    # Saved, so the next start draws at Low from the first frames.
    run_checked("the next start"
        ${XVFB_RUN} -a -s "-screen 0 1280x720x24" "${SURVIVAL}" --assets "${ASSETS}" --scene GamePlay
        --window 1280x720 --scenario "${SCRIPTS}/kit-graphics-kept.scenario" --data-dir "${WORK}/data")
    run_checked("still no shadow" "${PROBE}" "${WORK}/next-start.png" "950,290:#66ab4c±24")
elseif(CASE STREQUAL "fade")
    set(corners_and_centre 40,40 1240,40 640,360 40,680 1240,680)
    list(TRANSFORM corners_and_centre APPEND ":#000000±12" OUTPUT_VARIABLE black)
    run_checked("the level" "${PROBE}" "${WORK}/level.png" "640,650:#66ab4c±24" 100,150:sky)
    run_checked("black over the level" "${PROBE}" "${WORK}/black-over-level.png" ${black})
    run_checked("black over the menu" "${PROBE}" "${WORK}/black-over-menu.png" ${black})
    # The menu's background is #d97326.
    run_checked("the menu" "${PROBE}" "${WORK}/menu.png" "640,650:#d97326±16" "100,150:#d97326±16")
elseif(NOT CASE STREQUAL "music-slider")
    message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
