#pragma once
// How the process's allocator places large blocks: the renderer's targets,
// the rasteriser's colour and depth buffers, decoded pictures and video
// frames. Called by a window before its graphics context is made.

namespace desktop {

// Keeps every large block in a mapping of its own, so freeing it gives its
// pages back at once. The C library would otherwise raise that threshold
// each time a large block is freed (a target replaced when the graphics
// level or the window's size changes), and from then on place blocks of that
// size in its heap, whose freed pages it keeps: a second copy of the dearest
// buffers stays resident. A no-op where the allocator offers no such setting.
void KeepLargeBlocksMappedApart();

} // namespace desktop
