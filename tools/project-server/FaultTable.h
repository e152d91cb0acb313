#pragma once
// The faults in force, one per faultable path, shared by every request
// thread. Faults live in the process: each server process behind a load
// balancer has its own.

#include "tools/project-server/Fault.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace project_server {

bool IsFaultablePath(std::string_view path);

class FaultTable {
public:
    // Throws std::invalid_argument for a path that cannot carry a fault.
    void Set(std::string_view path, Fault fault);
    void Clear(std::string_view path);
    void ClearAll();
    // The fault for this request, using up one of its uses.
    std::optional<Fault> Take(std::string_view path);
    std::vector<std::pair<std::string, Fault>> List() const;

    // "PATH=SPEC", as the command line and the admin call write it; fails
    // with the reason when it does not parse.
    engine::Status SetFromText(std::string_view pathAndSpec);

private:
    mutable std::mutex mutex_;
    std::map<std::string, Fault, std::less<>> faults_;
};

} // namespace project_server
