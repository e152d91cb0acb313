/*
 * Answers the two cross-promotion requests. Both handlers read the form, admit the caller and only
 * then query the store for the rows, and a refusal at either step is sent back as the text reply.
 */
#include "tools/project-server/CrossPromoEndpoints.h"

#include "tools/project-server/ProjectGate.h"
#include "tools/project-server/ReplyText.h"

namespace project_server {

Reply AnswerPromotedProjects(ProjectStore& store, const RequestForm& form) {
    auto request = ReadPromotedListRequest(form);
    if (auto* refused = std::get_if<Refusal>(&request)) return TextReply(refused->Text);
    const auto& asked = std::get<PromotedListRequest>(request).Project;
    auto project = AdmitProject(store, asked, false);
    if (auto* refused = std::get_if<Refusal>(&project)) return TextReply(refused->Text);
    // The asking project's id goes along so that its own game can be left out.
    const auto games = store.PromotedFor(asked.ProjectId, asked.Platform);
    return TextReply(PromotedListText(games, store.PromoTexts(games)));
}

Reply AnswerCreativeList(ProjectStore& store, const RequestForm& form) {
    auto request = ReadCreativeListRequest(form);
    if (auto* refused = std::get_if<Refusal>(&request)) return TextReply(refused->Text);
    const auto& asked = std::get<CreativeListRequest>(request);
    // This request is admitted by its signature; games and platform just select the rows.
    if (auto refused = AdmitSignature(store, asked.Signature)) return TextReply(refused->Text);
    return JsonReply(CreativeListText(store.CreativeRows(asked.Games, asked.Platform)));
}

} // namespace project_server
