#pragma once
// What the game asks at start-up: the connectivity probe, then the project
// record, then the ad placements.

#include "tools/project-server/ProjectStore.h"
#include "tools/project-server/Reply.h"
#include "tools/project-server/RequestForm.h"

namespace project_server {

Reply AnswerProbe();
Reply AnswerProjectRecord(ProjectStore& store, const RequestForm& form);
Reply AnswerAdPlacements(ProjectStore& store, const RequestForm& form);

} // namespace project_server
