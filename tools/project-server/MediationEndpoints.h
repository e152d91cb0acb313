#pragma once
// What the mediation wrapper asks: the region lookup that decides whether
// consent is asked, and the mediation data (banner rows and network keys).

#include "tools/project-server/ProjectStore.h"
#include "tools/project-server/Reply.h"
#include "tools/project-server/RequestForm.h"

namespace project_server {

Reply AnswerRegion(bool inEea);
// Two lines of wrapped rows, every platform's, since the game sorts them by
// their own "Platform"; "No Data" when the project has none.
Reply AnswerMediationData(ProjectStore& store, const RequestForm& form);

} // namespace project_server
