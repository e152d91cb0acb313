/*
 * Splits a creative link at its first slash and checks both halves, so that the id and file name
 * of a returned CreativeLink can be joined into a path.
 */
#include "tools/project-server/CreativePath.h"

#include "tools/project-server/RequestChecks.h"

namespace project_server {

engine::Status CheckFileName(std::string_view name) {
    if (name.empty()) return engine::Failure("the file name is empty");
    if (name.size() > kMaxCreativeFileName)
        return engine::Failure("the file name is longer than " + std::to_string(kMaxCreativeFileName) +
                               " characters");
    // Also shuts out the dot-named partial files that CreativeFolder writes beside the finished
    // ones.
    if (name.front() == '.') return engine::Failure("the file name starts with a dot");
    for (char c : name) {
        // Explicit ASCII ranges give the same answer in every locale, which isalnum does not.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == '_';
        if (!allowed) return engine::Failure("the file name may hold only letters, digits, '.', '-' and '_'");
    }
    return engine::Ok();
}

engine::Result<CreativeLink> ParseCreativeLink(std::string_view link) {
    const auto slash = link.find('/');
    if (slash == std::string_view::npos) return engine::Failure("a link is <game id>/<file name>");
    const std::string_view folder = link.substr(0, slash);
    // Later slashes stay in the name, where CheckFileName refuses them: "101/a/b.png" gives the
    // name "a/b.png" and fails on its slash.
    const std::string_view name = link.substr(slash + 1);
    CreativeLink parsed;
    // Digits without a leading zero: one game, one spelling of its folder.
    const bool digitsOnly = !folder.empty() && folder.front() != '0' &&
                            folder.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly || !ParseDecimal(folder, parsed.Game) || parsed.Game <= 0)
        return engine::Failure("a link starts with the game's id");
    if (const engine::Status named = CheckFileName(name); !named) return engine::Failure(named.Reason());
    parsed.FileName = std::string(name);
    return parsed;
}

} // namespace project_server
