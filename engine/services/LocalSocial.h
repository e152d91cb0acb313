#pragma once
// The social service of a machine without one. Initialisation completes in
// the next frame's input phase, and succeeds only once an app id has been
// set (as the real service needs one). Activations are appended as JSON lines
// to a file in the data folder ("social.jsonl") and counted in memory; the
// app id goes to neither. Cover() plays the service's own screens covering
// the game, for tests.

#include "engine/services/JsonLinesFile.h"
#include "engine/services/SocialService.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class LocalSocial final : public SocialService {
public:
    explicit LocalSocial(std::filesystem::path file) : file_(std::move(file)) {}

    int Activations() const { return activations_; }
    int InitializeCalls() const { return initializeCalls_; }
    const std::string& AppLabel() const { return label_; }
    const std::string& AppId() const { return appId_; }
    // The service's screens cover (true) or uncover (false) the game.
    void Cover(bool covered);

    void SetAppIdentity(std::string label, std::string appId) override;
    bool IsInitialized() const override { return initialized_; }
    void Initialize(Ref<Object> requester, std::function<void()> whenDone,
                    std::function<void(bool gameShown)> whenCovering) override;
    void ActivateApp() override;
    void OnInput(World& world) override;

private:
    bool RequesterGone() const { return hasRequester_ && !requester_; }

    JsonLinesFile file_;
    std::string label_;
    std::string appId_;
    bool initialized_ = false;
    bool initializing_ = false;
    int activations_ = 0;
    int initializeCalls_ = 0;
    Ref<Object> requester_;
    bool hasRequester_ = false;
    std::function<void()> whenDone_;
    std::function<void(bool)> whenCovering_;
};

} // namespace engine
