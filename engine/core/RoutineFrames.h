#pragma once
// Storage for routines' coroutine frames. Frames come from size-classed pools
// carved out of large blocks, so the frames of many routines lie close
// together and the routine phase walks dense memory, wherever the behaviours
// that started them live. Freed frames are reused; blocks are kept for the
// process. Sanitizer builds use the global allocator, so use-after-free of a
// frame is still caught.

#include <cstddef>

namespace engine {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

} // namespace engine
