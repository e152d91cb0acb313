#pragma once
// An engine on the simulated clock whose HTTP client runs on a transport the
// test picks (the scripted fake, or libcurl against a loopback server), and a
// behaviour whose routine awaits one request, noting the frame it resumed in.

#include "support/TestEngine.h"

#include "engine/core/Behaviour.h"
#include "engine/services/private/CurlTransport.h"
#include "engine/services/EngineServices.h"
#include "engine/services/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace test {

class Fetcher : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "TestFetcher";

    std::weak_ptr<engine::HttpRequest> Request;
    int64_t ResumedOnFrame = -1;
    int* Resumes = nullptr; // counted outside, so a test can look after the fetcher is gone

    engine::Routine Fetch(std::string url, engine::HttpLimits limits) {
        auto request = GetWorld().GetServices().Http().Get(url, limits);
        Request = request;
        co_await request;
        ResumedOnFrame = GetWorld().GetTime().FrameCount();
        if (Resumes) ++*Resumes;
    }
};

class HttpTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine_.reset();
        engine::Log::SetConsole(true);
    }

    void StartEngine(std::shared_ptr<engine::HttpTransport> transport, std::string server = {},
                     std::string probe = {}) {
        engine_.reset(); // one world at a time
        curl_ = nullptr;
        engine::Log::ClearHistory();
        auto options = TestOptions(data_.Path());
        options.Platform.Transport = std::move(transport);
        options.ServerAddress = std::move(server);
        options.ProbeAddress = std::move(probe);
        engine_ = std::make_unique<engine::Engine>(std::move(options));
    }
    // The scripted fake, which the test then answers through.
    engine::ScriptedTransport& StartScripted() {
        auto fake = std::make_shared<engine::ScriptedTransport>();
        StartEngine(fake);
        return *fake;
    }
    // libcurl, kept at hand to wait on its sockets between frames.
    void StartCurl() {
        auto curl = std::make_shared<engine::CurlTransport>();
        engine::CurlTransport* raw = curl.get();
        StartEngine(std::move(curl));
        curl_ = raw;
    }

    engine::World& World() { return engine_->GetWorld(); }
    engine::HttpClient& Http() { return engine_->Services().Http(); }
    void Step() { engine_->Step(1.0 / 60.0); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    int64_t Frame() { return engine_->GetTime().FrameCount(); }

    // Frames until the request ends, waiting on libcurl's sockets between them
    // (a wait for activity, not a sleep). False after two seconds of wall time.
    bool StepUntilDone(const engine::HttpRequest& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            if (curl_) curl_->WaitForActivity(5);
            Step();
        }
        return request.IsDone();
    }
    // Frames until the client holds no request (or two seconds of wall time pass).
    bool StepUntilIdle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (Http().Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            if (curl_) curl_->WaitForActivity(5);
            Step();
        }
        return Http().Pending() == 0;
    }

    static bool LogHas(std::string_view fragment) { return engine::Log::Contains(fragment); }

    TempFolder data_;
    std::unique_ptr<engine::Engine> engine_;
    engine::CurlTransport* curl_ = nullptr;
};

} // namespace test
