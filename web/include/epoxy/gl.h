#pragma once
// The renderer's GL header in the browser: the desktop loads OpenGL ES 3
// through libepoxy, the browser has WebGL 2, which emscripten exposes as the
// GLES 3 API. The renderer asks epoxy for the context's version; a WebGL 2
// context (the only kind the page creates) is ES 3.0.

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

inline int epoxy_gl_version() {
    return 30;
}
