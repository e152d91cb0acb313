#include "engine/scenario/SessionRecorder.h"

#include "engine/Engine.h"
#include "engine/services/AtomicFile.h"

#include <fmt/format.h>
#include <glm/common.hpp>

namespace engine::scenario {

SessionRecorder::SessionRecorder(Engine& engine) : engine_(engine) {
    Input& input = engine_.GetWorld().GetInput();
    previous_ = input.OnEvent;
    startFrame_ = lastFrame_ = engine_.GetTime().FrameCount();
    const Screen& screen = engine_.GetWorld().GetScreen();
    // Pointer positions are pixels, so the replay needs the screen they were taken on.
    lines_.push_back(fmt::format("screen {} {}", screen.Width, screen.Height));
    input.OnEvent = [this](const InputEvent& event) {
        Record(event);
        if (previous_) previous_(event);
    };
}

SessionRecorder::~SessionRecorder() {
    engine_.GetWorld().GetInput().OnEvent = previous_;
}

void SessionRecorder::Record(const InputEvent& event) {
    // An event pushed after frame N is applied at the start of frame N + 1;
    // the replay pushes it after the same number of frames.
    const int64_t frame = engine_.GetTime().FrameCount();
    if (frame > lastFrame_) lines_.push_back(WaitLine(frame - lastFrame_));
    lastFrame_ = frame;
    using Kind = InputEvent::Kind;
    // Floats are written in their shortest form that reads back to the same value.
    switch (event.Type) {
    case Kind::KeyDown:
        lines_.push_back(fmt::format("press {}", KeyName(event.Key)));
        break;
    case Kind::KeyUp:
        lines_.push_back(fmt::format("release {}", KeyName(event.Key)));
        break;
    case Kind::PointerDown:
        lines_.push_back(fmt::format("pointer down {} {}", event.Position.x, event.Position.y));
        break;
    case Kind::PointerMove:
        lines_.push_back(fmt::format("pointer move {} {}", event.Position.x, event.Position.y));
        break;
    case Kind::PointerUp:
        lines_.push_back(fmt::format("pointer up {} {}", event.Position.x, event.Position.y));
        break;
    case Kind::Look:
        lines_.push_back(fmt::format("look {} {}", event.Delta.x, event.Delta.y));
        break;
    case Kind::Move: {
        // The input clamps the stick to -1..1 when it applies the event; the script form takes only that
        // range.
        const glm::vec2 stick = glm::clamp(event.Delta, glm::vec2(-1.0f), glm::vec2(1.0f));
        lines_.push_back(fmt::format("move {} {}", stick.x, stick.y));
        break;
    }
    }
}

std::string SessionRecorder::WaitLine(int64_t frames) const {
    return fmt::format("wait {} frame{}", frames, frames == 1 ? "" : "s");
}

std::string SessionRecorder::ScriptText() const {
    const int64_t now = engine_.GetTime().FrameCount();
    std::string text =
        fmt::format("# Recorded session: {} frames of input, replayed at the simulated clock's "
                    "fixed frame delta\n",
                    now - startFrame_);
    for (const std::string& line : lines_)
        text += line + "\n";
    if (now > lastFrame_) text += WaitLine(now - lastFrame_) + "\n";
    return text;
}

Status SessionRecorder::Save(const std::filesystem::path& file) const {
    return WriteFileAtomically(file, ScriptText());
}

} // namespace engine::scenario
