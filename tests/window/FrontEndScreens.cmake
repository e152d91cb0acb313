# Every front-end screen and panel and the gameplay HUD in a window on a
# virtual display, in one orientation (ORIENTATION landscape or portrait; a
# portrait run also sets the project's orientation, so the kept panels are
# their portrait copies). A first start beside a loopback project server in
# the EEA walks through the screens, writing each screenshot with its UI
# layout; each picture is checked where its layout puts the key elements
# (screens/Checks.cmake). Then a second start taps at the places the layouts
# say the buttons are drawn, and each tap must reach its button. The
# screenshots stay in WORK.
foreach(var SURVIVAL LAYOUT_PROBE HOST XVFB_RUN WORK SOURCE ASSETS ORIENTATION)
    if(NOT ${var})
        message(FATAL_ERROR "pass -D${var}=...")
    endif()
endforeach()
include("${SOURCE}/screens/Checks.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
if(ORIENTATION STREQUAL "portrait")
    set(settings_file "${WORK}/assets/Resources/Tamberworks/Playframe/PFKSettings.json")
    file(READ "${settings_file}" settings)
    string(REPLACE "\"ProjectOrientation\": \"Landscape\"" "\"ProjectOrientation\": \"Portrait\"" portrait
                   "${settings}")
    if(portrait STREQUAL settings)
        message(FATAL_ERROR "the project settings name no landscape orientation to turn")
    endif()
    file(WRITE "${settings_file}" "${portrait}")
    set(window --window 1280x720 --portrait)
    set(display "-screen 0 1280x1280x24")
else()
    set(window --window 1280x720)
    set(display "-screen 0 1280x720x24")
endif()

function(run_game what script data)
    execute_process(
        COMMAND ${XVFB_RUN} -a -s "${display}" "${HOST}" "${SOURCE}/screens/routes-in-eea.json" -- "${SURVIVAL}"
                --assets "${WORK}/assets" --server @SERVER@ --probe @SERVER@/probe --eea-lookup @SERVER@ ${window}
                --scenario "${script}" --data-dir "${WORK}/${data}" --log-file "${WORK}/${data}.log"
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
endfunction()

# 1. The walk through the screens, photographed.
run_game("the walk through the screens" "${SOURCE}/screens/walk.scenario" walk-data)

# 2. Each picture where its layout puts its elements.
set(failed "")
foreach(screen IN LISTS screens)
    execute_process(COMMAND "${LAYOUT_PROBE}" "${WORK}/${screen}.png" ${checks_${screen}}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "${screen}:\n${out}${err}")
    if(NOT result EQUAL 0)
        list(APPEND failed ${screen})
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "screens not as their layouts say (${ORIENTATION}): ${failed}")
endif()

# 3. Taps where the buttons are drawn.
function(tap_point variable shot path)
    execute_process(COMMAND "${LAYOUT_PROBE}" --tap "${WORK}/${shot}.png" "${path}" RESULT_VARIABLE result
                    OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "no place to tap for ${path} in ${shot}.png: ${err}")
    endif()
    set(${variable} "${out}" PARENT_SCOPE)
endfunction()
tap_point(ALERT_ALLOW alert "AlertPanel/Panel/Window/Buttons/0")
tap_point(CONSENT_ACCEPT consent "AdRelay/ConsentDialogue/Panel/Accept")
tap_point(MENU_STORE mainmenu "Menu/Store")
tap_point(MENU_PLAY mainmenu "Menu/Play")
tap_point(STORE_ITEM2 store "PFK_StoreManager/Store Panel/Window/Item2")
tap_point(STORE_CLOSE store "PFK_StoreManager/Store Panel/Window/Close")
tap_point(LEVELS_NEXT levels "Levels/Next")
tap_point(PLAYERS_NEXT players "Players/Next")
tap_point(PLAYERS_PREVIOUS players "Players/Previous")
tap_point(PLAYERS_PLAY players "Players/Play")
tap_point(HUD_START gameplay "HUD/LevelBrief/Start")
tap_point(HUD_PAUSE gameplay "HUD/PauseButton")
configure_file("${SOURCE}/screens/taps.scenario.in" "${WORK}/taps.scenario" @ONLY)
run_game("the taps at the drawn buttons" "${WORK}/taps.scenario" taps-data)
