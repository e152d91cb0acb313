# The browser build's third-party libraries, as the same imported targets the
# desktop build finds with find_package and pkg-config, so every CMakeLists
# below names them the same way on both platforms.
#
# Everything lives in one prefix built by scripts/web-third-party.sh (Debian's
# source packages compiled for wasm, the header-only -dev packages copied), given as
# SURVIVAL_WEB_PREFIX; the host's /usr/include is never on the wasm include path.

if(DEFINED ENV{SURVIVAL_WEB_CACHE})
    set(_web_default "$ENV{SURVIVAL_WEB_CACHE}/prefix")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_web_default "$ENV{XDG_CACHE_HOME}/survival-web/prefix")
else()
    set(_web_default "$ENV{HOME}/.cache/survival-web/prefix")
endif()
set(SURVIVAL_WEB_PREFIX "${_web_default}" CACHE PATH "Prefix of the wasm libraries (scripts/web-third-party.sh prints it)")
if(NOT SURVIVAL_WEB_PREFIX OR NOT EXISTS "${SURVIVAL_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "SURVIVAL_WEB_PREFIX must name the folder scripts/web-third-party.sh built "
                        "(run: bash scripts/build-web.sh, or pass -DSURVIVAL_WEB_PREFIX=$(bash scripts/web-third-party.sh))")
endif()
set(_web "${SURVIVAL_WEB_PREFIX}")

# Exceptions are part of the engine's error policy (a throwing callback is
# logged and the game goes on); emscripten leaves them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(_survival_web_interface name)
    cmake_parse_arguments(ARG "" "" "LIBS;DEFS;INCLUDES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(includes "${_web}/include")
    if(ARG_INCLUDES)
        list(APPEND includes ${ARG_INCLUDES})
    endif()
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
    target_include_directories(${name} SYSTEM INTERFACE ${includes})
    if(ARG_LIBS)
        list(TRANSFORM ARG_LIBS PREPEND "${_web}/lib/lib")
        list(TRANSFORM ARG_LIBS APPEND ".a")
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
    if(ARG_DEFS)
        target_compile_definitions(${name} INTERFACE ${ARG_DEFS})
    endif()
endfunction()

_survival_web_interface(nlohmann_json::nlohmann_json)
# fmt as a header-only library: Debian ships its compiled form for the host only.
_survival_web_interface(fmt::fmt DEFS FMT_HEADER_ONLY=1)
_survival_web_interface(CLI11::CLI11)
_survival_web_interface(glm::glm)
_survival_web_interface(PkgConfig::STB INCLUDES "${_web}/include/stb")
# Debian's libstb is compiled for the host only: its implementations are
# compiled for wasm from the same headers.
add_library(survival_web_stb STATIC "${PROJECT_SOURCE_DIR}/web/StbLibraries.cpp")
target_include_directories(survival_web_stb SYSTEM PRIVATE "${_web}/include/stb")
target_link_libraries(PkgConfig::STB INTERFACE survival_web_stb)
_survival_web_interface(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
                        INCLUDES "${_web}/include/bullet")
set(BULLET_INCLUDE_DIRS "${_web}/include/bullet")
_survival_web_interface(PkgConfig::SDL2 LIBS SDL2 INCLUDES "${_web}/include/SDL2")
_survival_web_interface(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES "${_web}/include/SDL2")
_survival_web_interface(MbedTLS::Crypto LIBS mbedcrypto)
# The renderer includes its GL through libepoxy on the desktop; in the browser
# the same calls are WebGL 2 behind emscripten's GLES 3 headers.
_survival_web_interface(PkgConfig::EPOXY INCLUDES "${PROJECT_SOURCE_DIR}/web/include")

# GoogleTest built for wasm (from the sources libgtest-dev ships).
foreach(part gtest gmock gtest_main gmock_main)
    _survival_web_interface(GTest::${part} LIBS ${part})
endforeach()
set(GTest_FOUND TRUE)

# Tests and tools run under node, on the real file system (fixtures and
# assets are read where they lie).
set(SURVIVAL_WEB_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
)
# emscripten 3.1.6's loader takes node 18's global fetch for a browser's and
# tries to fetch the .wasm by path; without it, node reads the file.
find_program(SURVIVAL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SURVIVAL_NODE};--no-experimental-fetch" CACHE STRING
    "How the wasm tests run" FORCE)
