#pragma once
// The check every project request passes: the project exists, the signature
// sent is the one it was created with, and it is published on the platform
// asked for.

#include "tools/project-server/ProjectStore.h"
#include "tools/project-server/RequestChecks.h"

namespace project_server {

// `requirePlatform` off: the cross-promotion requests, whose platform only
// chooses store links (a UDP build asks them as Google).
Checked<ProjectAccess> AdmitProject(ProjectStore& store, const ProjectRequest& request,
                                    bool requirePlatform = true);

// For the creative list, which names no project: the signature is one some
// project was created with.
std::optional<Refusal> AdmitSignature(ProjectStore& store, const std::string& signature);

} // namespace project_server
