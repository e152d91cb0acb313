#include "tools/project-server/FaultTable.h"

#include "tools/project-server/EndpointPaths.h"

#include <algorithm>
#include <stdexcept>

namespace project_server {

bool IsFaultablePath(std::string_view path) {
    return std::find(paths::kFaultable.begin(), paths::kFaultable.end(), path) != paths::kFaultable.end();
}

void FaultTable::Set(std::string_view path, Fault fault) {
    if (!IsFaultablePath(path)) throw std::invalid_argument("no endpoint " + std::string(path) + " to fault");
    std::lock_guard lock(mutex_);
    faults_.insert_or_assign(std::string(path), std::move(fault));
}

void FaultTable::Clear(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto found = faults_.find(path); found != faults_.end()) faults_.erase(found);
}

void FaultTable::ClearAll() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::Take(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (faults_.empty()) return std::nullopt; // the common case costs one look
    auto found = faults_.find(path);
    if (found == faults_.end()) return std::nullopt;
    Fault fault = found->second;
    // The caller gets the copy made before the count drops. With Uses 2 the first call leaves 1,
    // the second erases the entry and the third finds nothing; -1 is never counted down.
    if (found->second.Uses > 0 && --found->second.Uses == 0) faults_.erase(found);
    return fault;
}

std::vector<std::pair<std::string, Fault>> FaultTable::List() const {
    std::lock_guard lock(mutex_);
    return {faults_.begin(), faults_.end()};
}

engine::Status FaultTable::SetFromText(std::string_view pathAndSpec) {
    const auto equals = pathAndSpec.find('=');
    if (equals == std::string_view::npos)
        return engine::Failure("a fault is written PATH=SPEC, e.g. /pfk/fetchproject.php=status:500");
    const std::string_view path = pathAndSpec.substr(0, equals);
    if (!IsFaultablePath(path)) return engine::Failure("no endpoint " + std::string(path) + " to fault");
    auto fault = ParseFault(pathAndSpec.substr(equals + 1));
    if (!fault) return engine::Failure(fault.Reason());
    Set(path, std::move(*fault));
    return engine::Ok();
}

} // namespace project_server
