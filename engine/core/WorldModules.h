#pragma once
// The engine's modules as the world holds them: typed slots filled by the
// engine at start-up, so engine code reaches each one through the world it
// runs in instead of a process global or a search.

namespace engine {

class AudioSystem;
class EngineServices;
class Graphics;
class PhysicsSystem;
class TouchControls;
class TweenSystem;
class VideoSystem;

struct WorldModules {
    Graphics* Drawing = nullptr;        // quality level, shared shader values and flags
    AudioSystem* Sound = nullptr;       // sources, the audio pause, the application pause
    EngineServices* Services = nullptr; // app info, preferences, quitting
    PhysicsSystem* Physics = nullptr;   // colliders, bodies, volumes, rays
    TweenSystem* Tweens = nullptr;      // UI tweens and sequences
    TouchControls* Touch = nullptr;     // on-screen buttons and the stick
    VideoSystem* Video = nullptr;       // video players, their files' roots and budget
};

} // namespace engine
