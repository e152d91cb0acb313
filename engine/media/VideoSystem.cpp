#include "engine/media/VideoSystem.h"

#include "engine/core/World.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

VideoSystem::~VideoSystem() {
    // Players may outlive the system (a test's world torn down after it).
    for (auto& ref : players_) {
        if (VideoPlayer* player = ref.Get()) player->system_ = nullptr;
    }
}

void VideoSystem::Register(VideoPlayer& player) {
    if (player.system_ == this) return;
    player.system_ = this;
    players_.emplace_back(&player);
}

void VideoSystem::OnAppSuspend(World&, bool suspended) {
    applicationPaused_ = suspended;
}

void VideoSystem::OnInput(World& world) {
    std::erase_if(players_, [](const Ref<VideoPlayer>& ref) { return !ref; });
    // By index over the players there are now: handlers may add players (which
    // wait for the next frame) but never remove entries before the next pass.
    const size_t count = players_.size();
    const double seconds = world.GetTime().RealDelta();
    if (!applicationPaused_ && seconds > 0.0) {
        for (size_t i = 0; i < count; ++i) {
            if (VideoPlayer* player = players_[i].Get(); player && player->Advance(seconds))
                player->Raise(player->Ended, "Ended");
        }
    }
    const int64_t frame = world.GetTime().FrameCount();
    for (size_t i = 0; i < count; ++i) {
        VideoPlayer* player = players_[i].Get();
        if (player && player->IsPreparing() && player->preparationFrame_ < frame)
            player->FinishPreparing(*this);
    }
}

} // namespace engine
