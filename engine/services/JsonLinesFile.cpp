#include "engine/services/JsonLinesFile.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <fstream>

namespace engine {

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    if (out) {
        // One line per record: dump() without indentation escapes any newline inside a text.
        out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out.flush();
    }
    if (out) return true;
    if (!reported_) {
        reported_ = true;
        Log::Warning(
            fmt::format("Cannot append to '{}'; its events are kept in memory only", file_.string()));
    }
    return false;
}

} // namespace engine
