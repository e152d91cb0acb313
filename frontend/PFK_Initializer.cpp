/*
 * Runs the sync as a chain of routines: the probe, the project record, then the ad placements,
 * each started only once the step before it has succeeded. The two server replies are tested in
 * the same order: failed request, refusal by the server, unreadable content. Only a reply that
 * passes all three reaches PFKSettings, so a failure leaves the settings as they were. The ad
 * relay is started from the record step and does not wait for the placements.
 */
#include "frontend/PFK_Initializer.h"

#include "ads/AdRelay.h"
#include "kit/PFKSettings.h"
#include "kit/PFKVariables.h"
#include "kit/ProjectServer.h"
#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

namespace Tamberworks::Playframe {
namespace {

using Shared::SharedUtils;

// " for Project ID: 12 - Platform: Google", as every outcome line names the project.
std::string ProjectNamed() {
    return " for Project ID: " + std::to_string(PFKSettings::GetProjectID()) +
           " - Platform: " + ToString(PFKSettings::GetPlatform());
}

} // namespace

void PFK_Initializer::Methods(engine::MethodTable& m) {
    m.Add("FetchProjectData", &PFK_Initializer::FetchProjectData);
    m.Add("FetchProjectPlacements", &PFK_Initializer::FetchProjectPlacements);
}

void PFK_Initializer::OnStart() {
    if (Instance() != this) return; // a later copy, already on its way out
    // Comes before the address check, so it also runs when there is no server to sync with;
    // FetchProjectData calls it again after applying the record.
    PFKSettings::OverrideSharedData();
    const engine::HttpClient& http = GetWorld().GetServices().Http();
    // With both addresses missing, the message names only the server's.
    if (http.ServerAddress().empty() || http.ProbeAddress().empty()) {
        engine::Log::Error(std::string("PFK_Initializer: no ") +
                           (http.ServerAddress().empty() ? "project server address (--server)"
                                                         : "connectivity probe address (--probe)") +
                           " is set; the project server is not synced and the stored settings are kept");
        return;
    }
    StartRoutine(CheckInternetConnection(0.0));
}

engine::Routine PFK_Initializer::CheckInternetConnection(double waitTime) {
    // The first call passes 0.0 and probes at once; a retry passes RetryAfter and waits 60 real
    // seconds first.
    if (waitTime > 0.0) co_await engine::WaitRealSeconds{waitTime};
    engine::HttpClient& http = GetWorld().GetServices().Http();
    auto probe = http.Get(http.ProbeAddress());
    co_await probe;
    if (!probe->Succeeded()) {
        SharedUtils::ShowMessage_PFK("Could not connect to server. Please check your internet connection. "
                                     "Trying again after 1 minute.");
        // The retry is a new routine and this one ends, so attempts follow one another, with no
        // limit on their number.
        StartRoutine(CheckInternetConnection(RetryAfter));
        co_return;
    }
    SharedUtils::ShowMessage_PFK("Internet connection is available. Initializing the framework !");
    StartRoutine(FetchProjectData());
}

engine::Routine PFK_Initializer::FetchProjectData() {
    const int32_t projectId = PFKSettings::GetProjectID();
    // -1 stands for a project without an ID. Each early return from here on also skips the
    // placements and the relay's start, as both come after the record is applied.
    if (projectId == -1) {
        SharedUtils::ShowError_PFK("Project Id hasn't been assigned. Please sync this project !");
        co_return;
    }
    engine::EngineServices& services = GetWorld().GetServices();
    auto request = services.Http().PostForm(services.Http().ServerUrl(ProjectServer::ProjectPath),
                                            ProjectServer::ProjectForm(projectId, PFKSettings::GetSignature(),
                                                                       services.App().Version,
                                                                       PFKSettings::GetPlatform()));
    co_await request;
    if (!request->Succeeded()) {
        SharedUtils::ShowError_PFK(SharedUtils::MaskReply(request->ErrorText()));
        co_return;
    }
    // A refusal comes in a request that succeeded, so it is looked for before the text goes to the
    // parser.
    if (ProjectServer::IsProjectRefusal(request->Text())) {
        SharedUtils::ShowError_PFK("Project record not synced to server" + ProjectNamed());
        co_return;
    }
    const auto record = PFKVariables::FromReply(request->Text());
    if (!record) {
        // A broken reply is the server's fault, not the player's: said always, whatever the log switch.
        engine::Log::Error("Project record from the server cannot be read (" + record.Reason() +
                           "); the stored settings are kept");
        co_return;
    }
    PFKSettings::OverrideProjectSettings(record->TestAds, record->ShowAds, record->ShowCrossPromo,
                                         record->EnableLog, static_cast<CampaignType>(record->CampaignType),
                                         static_cast<CampaignType>(record->CampaignOverride));
    // Still under the log switch the run had before this reply.
    SharedUtils::ShowMessage_PFK("Project record fetched from server" + ProjectNamed());
    // Kept after the message above: this call is what brings the record's log switch into force.
    PFKSettings::OverrideSharedData();
    StartRoutine(FetchProjectPlacements());
    // The placements routine was started, not awaited, so the relay may be initialized before its
    // reply is in.
    if (Relay::AdRelay* relay = Relay::AdRelay::Instance()) {
        relay->Initialize();
    } else {
        engine::Log::Warning("PFK_Initializer: there is no AdRelay to start");
    }
}

engine::Routine PFK_Initializer::FetchProjectPlacements() {
    const int32_t projectId = PFKSettings::GetProjectID();
    // Tested here too because Methods exposes this routine by name, so it can run without
    // FetchProjectData before it.
    if (projectId == -1) {
        SharedUtils::ShowError_PFK("Project Id hasn't been assigned. Please sync this project !");
        co_return;
    }
    engine::HttpClient& http = GetWorld().GetServices().Http();
    auto request = http.PostForm(
        http.ServerUrl(ProjectServer::PlacementsPath),
        ProjectServer::PlacementsForm(projectId, PFKSettings::GetSignature(), PFKSettings::GetPlatform()));
    co_await request;
    if (!request->Succeeded()) {
        SharedUtils::ShowError_PFK(SharedUtils::MaskReply(request->ErrorText()));
        co_return;
    }
    if (ProjectServer::IsPlacementsRefusal(request->Text())) {
        SharedUtils::ShowError_PFK("Project ad placements were not synced to server" + ProjectNamed());
        co_return;
    }
    auto placements = ProjectServer::ReadPlacements(request->Text());
    if (!placements) {
        engine::Log::Error("Project ad placements from the server cannot be read (" + placements.Reason() +
                           "); the stored placements are kept");
        co_return;
    }
    // The first change to the placements: the returns above leave them untouched. The list is
    // moved out, so do not read it after this line.
    PFKSettings::OverridePlacements(std::move(*placements));
    SharedUtils::ShowMessage_PFK("Project ad placements fetched from server" + ProjectNamed());
}

} // namespace Tamberworks::Playframe
