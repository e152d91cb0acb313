# Every front-end screen and panel and the gameplay HUD in a window of one
# shape (SHAPE WIDTHxHEIGHT; taller than wide is portrait, which also sets the
# project's orientation, so the kept panels are their portrait copies), either
# beside the project server's demo in the EEA (MODE online: consent, the
# notification question and the cross-promotion ads) or with no server at all
# (MODE offline). A first start walks through the screens, writing each
# screenshot with its UI layout; each layout must keep the rules every screen
# keeps on every shape (layout_check, LayoutRules.h), and each picture must
# show its key elements where its layout puts them (screens/Checks.cmake).
# Online, a second start then taps where the layouts say the buttons are
# drawn, and each tap must reach its button. The screenshots stay in WORK.
# GAME_ARGS (a list) go to the game as well.
# "@SERVER@" is a word for the server host to fill in, not a variable.
cmake_policy(SET CMP0053 NEW)
foreach(var SURVIVAL LAYOUT_PROBE LAYOUT_CHECK SERVER_HOST SERVER XVFB_RUN WORK SOURCE ASSETS SHAPE MODE)
    if(NOT ${var})
        message(FATAL_ERROR "pass -D${var}=...")
    endif()
endforeach()
include("${SOURCE}/screens/Checks.cmake")
if(NOT SHAPE MATCHES "^([0-9]+)x([0-9]+)$")
    message(FATAL_ERROR "SHAPE is WIDTHxHEIGHT, not '${SHAPE}'")
endif()
set(width ${CMAKE_MATCH_1})
set(height ${CMAKE_MATCH_2})
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
set(window --window ${SHAPE})
if(height GREATER width)
    set(settings_file "${WORK}/assets/Resources/Tamberworks/Playframe/PFKSettings.json")
    file(READ "${settings_file}" settings)
    string(REPLACE "\"ProjectOrientation\": \"Landscape\"" "\"ProjectOrientation\": \"Portrait\"" portrait
                   "${settings}")
    if(portrait STREQUAL settings)
        message(FATAL_ERROR "the project settings name no landscape orientation to turn")
    endif()
    file(WRITE "${settings_file}" "${portrait}")
    list(APPEND window --portrait)
endif()
set(display "-screen 0 ${width}x${height}x24")

# The walk: how the first start opens in this mode, then the same screens.
file(READ "${SOURCE}/screens/walk-${MODE}.scenario" walk_head)
file(READ "${SOURCE}/screens/walk.scenario" walk_rest)
file(WRITE "${WORK}/walk.scenario" "${walk_head}${walk_rest}")

function(run_game what script data)
    if(MODE STREQUAL "online")
        set(command "${SERVER_HOST}" "${SERVER}" "${WORK}/server-${data}" --in-eea -- "${SURVIVAL}"
                    --server @SERVER@ --probe @SERVER@/probe --eea-lookup @SERVER@)
    else()
        # Nothing listens on the discard port: every request is refused at once.
        set(command "${SURVIVAL}" --server http://127.0.0.1:9 --probe http://127.0.0.1:9/probe
                    --eea-lookup http://127.0.0.1:9)
    endif()
    execute_process(
        COMMAND ${XVFB_RUN} -a -s "${display}" ${command} --assets "${WORK}/assets" ${window}
                ${GAME_ARGS} --scenario "${script}" --data-dir "${WORK}/${data}" --log-file "${WORK}/${data}.log"
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
endfunction()

# 1. The walk through the screens, photographed.
run_game("the walk through the screens" "${WORK}/walk.scenario" walk-data)

# 2. Each layout by the rules, and each picture where its layout puts its elements.
set(check_args --inset ${inset_${SHAPE}})
foreach(ad IN LISTS ad_paths)
    list(APPEND check_args --ad "${ad}")
endforeach()
foreach(modal IN LISTS modal_paths)
    list(APPEND check_args --modal "${modal}")
endforeach()
set(failed "")
foreach(screen IN LISTS screens_${MODE})
    execute_process(COMMAND "${LAYOUT_CHECK}" "${WORK}/${screen}.png" ${check_args}
                    RESULT_VARIABLE rules OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "${screen}:\n${out}${err}")
    execute_process(COMMAND "${LAYOUT_PROBE}" "${WORK}/${screen}.png" ${checks_${screen}}
                    RESULT_VARIABLE pixels OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "${out}${err}")
    if(NOT rules EQUAL 0 OR NOT pixels EQUAL 0)
        list(APPEND failed ${screen})
    endif()
endforeach()
list(LENGTH failed failures)
list(LENGTH screens_${MODE} cases)
message(STATUS "${failures} of ${cases} screens fail at ${SHAPE} ${MODE}: ${failed}")
if(failed)
    message(FATAL_ERROR "screens not laid out for ${SHAPE} ${MODE}: ${failed}")
endif()
if(NOT MODE STREQUAL "online")
    return()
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
