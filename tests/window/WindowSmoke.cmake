# Runs the game in a window on a virtual display: the demo scene at its fixed
# start camera is screenshotted and checked at known pixels (sky, ground, the
# hunger bar's colour); then a scripted session clicks the button and the
# label's pixels must change in the rendered frame.
include(${CMAKE_CURRENT_LIST_DIR}/WindowScript.cmake)
window_script_needs(SURVIVAL PROBE XVFB_RUN WORK SCRIPTS)
set(display ${XVFB_RUN} -a -s "-screen 0 1280x720x24")

# 1. The first frames of the demo scene.
run_checked("demo screenshot"
    ${display} "${SURVIVAL}" --scene Demo --window 1280x720 --run-for 0.5
    --screenshot "${WORK}/demo.png" --data-dir "${WORK}/data" --log-file "${WORK}/demo.log")
# Image coordinates, origin top-left: sky above the trees on the right, the
# ground in front of the player, the hunger bar's filled part at the top left.
run_checked("demo pixels" "${PROBE}" "${WORK}/demo.png" 1100,60:sky 640,690:ground 60,38:orange)

# A portrait window: the same scene on a phone held upright, the bar still
# at the top left and the ground at the bottom.
run_checked("portrait screenshot"
    ${XVFB_RUN} -a -s "-screen 0 1280x1280x24" "${SURVIVAL}" --scene Demo --window 1280x720 --portrait
    --run-for 0.2 --screenshot "${WORK}/portrait.png" --data-dir "${WORK}/data")
# The bar 32 px lower than in landscape: a portrait phone keeps its notch strip clear at the top.
run_checked("portrait pixels" "${PROBE}" "${WORK}/portrait.png" 700,100:sky 360,1260:ground 60,68:orange)

# 2. A scripted click on the button changes the label in the rendered frame.
run_checked("scripted click"
    ${display} "${SURVIVAL}" --scene Demo --window 1280x720 --scenario "${SCRIPTS}/click-button.scenario"
    --data-dir "${WORK}/data" --log-file "${WORK}/click.log")
file(READ "${WORK}/click.log" log)
string(FIND "${log}" "Demo button clicked (1)" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the click did not reach the button:\n${log}")
endif()
# The label sits at the top centre, below the bar (520x48 at 64 px from the top).
run_checked("label changed" "${PROBE}" --differ "${WORK}/before-click.png" "${WORK}/after-click.png" 380,64,900,112)

# 3. A session recorded in the window replays headless to the same end state.
file(READ "${SCRIPTS}/record-walk.scenario" walk)
file(READ "${SCRIPTS}/replay-checks.scenario" checks)
file(WRITE "${WORK}/played.scenario" "${walk}${checks}")
run_checked("recorded session"
    ${display} "${SURVIVAL}" --scene Demo --window 1280x720 --scenario "${WORK}/played.scenario"
    --record "${WORK}/recorded.scenario" --data-dir "${WORK}/record-data")
file(READ "${WORK}/recorded.scenario" recorded)
file(WRITE "${WORK}/replay.scenario" "${recorded}${checks}")
run_checked("headless replay"
    "${SURVIVAL}" --headless --scene Demo --scenario "${WORK}/replay.scenario" --data-dir "${WORK}/replay-data")
