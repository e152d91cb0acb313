/*
 * Turns the wrapper's two questions into replies; the mediation path goes from form to checked
 * request to admitted project before it asks the store for mediation rows.
 */
#include "tools/project-server/MediationEndpoints.h"

#include "tools/project-server/ProjectGate.h"
#include "tools/project-server/ReplyText.h"

namespace project_server {

Reply AnswerRegion(bool inEea) {
    return JsonReply(RegionText(inEea));
}

Reply AnswerMediationData(ProjectStore& store, const RequestForm& form) {
    auto request = ReadProjectRequest(form);
    // Each step yields either a Refusal, sent as plain text, or its value.
    if (auto* refused = std::get_if<Refusal>(&request)) return TextReply(refused->Text);
    const auto& asked = std::get<ProjectRequest>(request);
    auto project = AdmitProject(store, asked);
    if (auto* refused = std::get_if<Refusal>(&project)) return TextReply(refused->Text);
    return TextReply(MediationText(store.Mediation(asked.ProjectId)));
}

} // namespace project_server
