# Helpers shared by every target of the project: one place for warning flags,
# library declaration and test declaration.

set(SURVIVAL_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
# Warnings stop our own builds (the presets and CI turn this on), but not
# someone building the source with a compiler version we have not tried,
# whose new or false-positive warnings would otherwise fail every target.
option(SURVIVAL_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(survival_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Woverloaded-virtual)
    if(SURVIVAL_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(EMSCRIPTEN)
        # After -Wpedantic, which would turn them on again: EM_ASM and EM_JS
        # write JavaScript ($0, $1, regular expressions), and clang 14 says on
        # every routine that it finds coroutines under std::experimental
        # (engine/core/CoroutineSupport.h handles that).
        target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension
            -Wno-deprecated-experimental-coroutine)
    endif()
endfunction()

function(survival_sanitize target)
    if(SURVIVAL_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=${SURVIVAL_SANITIZE}
            -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=${SURVIVAL_SANITIZE})
    endif()
endfunction()

# survival_library(NAME SOURCES ... DEPS ...): a static library of our own code.
function(survival_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    survival_warnings(${name})
    survival_sanitize(${name})
endfunction()

# survival_test(NAME SOURCES ... DEPS ...): a GoogleTest executable whose cases
# CTest runs one by one, each with a time limit so a hung case fails instead of
# stalling CI.
function(survival_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        SURVIVAL_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
        SURVIVAL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
    survival_warnings(${name})
    survival_sanitize(${name})
    if(EMSCRIPTEN)
        # Run by node (the toolchain's emulator), reading fixtures in place.
        target_link_options(${name} PRIVATE ${SURVIVAL_WEB_NODE_LINK_OPTIONS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)
endfunction()
