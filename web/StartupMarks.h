#pragma once
// Start-up marks from inside the game for the page's own list
// (window.survivalTest.startupMarks()): the time since navigation at each
// step before the first frame, so the benchmark can tell the canvas's GL
// context, the renderer's font and programs and the session's first scene
// apart. The first mark of a name is kept.

namespace web {

void MarkStartup(const char* name);

} // namespace web
