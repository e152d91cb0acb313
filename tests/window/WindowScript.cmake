# What the window test scripts share: the variables each must be given, a
# fresh WORK folder, and run_checked, which runs a command in WORK and stops
# the script with its output when it fails.
#   include(${CMAKE_CURRENT_LIST_DIR}/WindowScript.cmake)
#   window_script_needs(SURVIVAL PROBE XVFB_RUN WORK)
macro(window_script_needs)
    foreach(var ${ARGN})
        if(NOT ${var})
            message(FATAL_ERROR "pass -D${var}=...")
        endif()
    endforeach()
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}")
endmacro()

function(run_checked what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
    message(STATUS "${what}:\n${out}")
endfunction()
