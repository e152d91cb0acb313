/*
 * Each request passes two gates before it is answered: the form must parse, then the project must
 * be admitted. A Refusal from either one ends the request with its text as the reply, so JSON goes
 * only to an admitted project.
 */
#include "tools/project-server/StartupEndpoints.h"

#include "tools/project-server/ProjectGate.h"
#include "tools/project-server/ReplyText.h"

namespace project_server {

Reply AnswerProbe() {
    return TextReply("OK");
}

Reply AnswerProjectRecord(ProjectStore& store, const RequestForm& form) {
    auto request = ReadProjectRequest(form);
    if (auto* refused = std::get_if<Refusal>(&request)) return TextReply(refused->Text);
    auto project = AdmitProject(store, std::get<ProjectRequest>(request));
    if (auto* refused = std::get_if<Refusal>(&project)) return TextReply(refused->Text);
    return JsonReply(ProjectRecordText(std::get<ProjectAccess>(project).Flags));
}

Reply AnswerAdPlacements(ProjectStore& store, const RequestForm& form) {
    auto request = ReadProjectRequest(form);
    if (auto* refused = std::get_if<Refusal>(&request)) return TextReply(refused->Text);
    // Refers into request, which must stay alive and unchanged: the id and platform are needed
    // again after admission.
    const auto& asked = std::get<ProjectRequest>(request);
    auto project = AdmitProject(store, asked);
    if (auto* refused = std::get_if<Refusal>(&project)) return TextReply(refused->Text);
    return JsonReply(PlacementsText(store.Placements(asked.ProjectId, asked.Platform)));
}

} // namespace project_server
