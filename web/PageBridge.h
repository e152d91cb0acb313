#pragma once
// What the page's test hook (window.survivalTest in web/shell/page.js) reads
// from the running game: the UI layout in CSS pixels, the objects of a type
// (where they are, which way they face, their plain fields), the frame count
// and the data folder's durable writes. Only reads; input reaches the game as real
// touch and mouse events through the canvas, as a player's does.

namespace engine {
class World;
}

namespace web {

// The world the hook reads from, for as long as it runs; null to detach.
void AttachPageBridge(engine::World* world, int drawableWidth, int drawableHeight);
void UpdateDrawableSize(int drawableWidth, int drawableHeight);

} // namespace web
