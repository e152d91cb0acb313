#pragma once
// What the cross-promotion manager asks: the games to promote with their
// promo texts, then the creative rows of those games.

#include "tools/project-server/ProjectStore.h"
#include "tools/project-server/Reply.h"
#include "tools/project-server/RequestForm.h"

namespace project_server {

// Every promoted game with a store link on the asked platform, except the
// asking game itself; brand and category are checked, not used to choose.
Reply AnswerPromotedProjects(ProjectStore& store, const RequestForm& form);
Reply AnswerCreativeList(ProjectStore& store, const RequestForm& form);

} // namespace project_server
