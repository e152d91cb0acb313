/*
 * Checks a request against the store, comparing digests of signatures and not the signatures
 * themselves, and answers with the project's data or a Refusal.
 */
#include "tools/project-server/ProjectGate.h"

#include "tools/project-server/SignatureDigest.h"

namespace project_server {

Checked<ProjectAccess> AdmitProject(ProjectStore& store, const ProjectRequest& request,
                                    bool requirePlatform) {
    auto project = store.FindProject(request.ProjectId, request.Platform);
    if (!project) return refusal::UnknownProject(request.ProjectId);
    // The signature is checked before the platform, so a caller with a wrong one is not told
    // whether the project is on that platform.
    if (!SameDigest(SignatureDigest(request.Signature), project->SignatureDigest))
        return refusal::WrongSignature();
    if (requirePlatform && !project->OnPlatform)
        return refusal::NotOnPlatform(request.ProjectId, Tamberworks::ToString(request.Platform));
    return *project;
}

std::optional<Refusal> AdmitSignature(ProjectStore& store, const std::string& signature) {
    if (!store.IsKnownSignature(SignatureDigest(signature))) return refusal::WrongSignature();
    return std::nullopt;
}

} // namespace project_server
