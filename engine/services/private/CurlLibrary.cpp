/*
 * Loads libcurl at run time and fills the function table once per process. Curl runs Load under a
 * once flag and keeps the table or the failure text in statics, so later callers get the same
 * result and a failed load is not tried again. Load opens the library, resolves the listed
 * functions and only then starts libcurl through the table.
 */
#include "engine/services/private/CurlLibrary.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace engine {
namespace {

std::optional<CurlLibrary> Load(std::string* error) {
    // Clears an older error, so the text read after a failed dlopen belongs to that call.
    dlerror();
    // Kept loaded for the process: libcurl's resolver threads and global state outlive any one handle.
    void* library = dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *error = fmt::format("the library {} cannot be loaded ({})", CurlSoname, why ? why : "unknown reason");
        return std::nullopt;
    }
    CurlLibrary table;
    std::string missing;
    // After the first miss the remaining lookups do nothing, so the error names the first missing
    // function.
    auto resolve = [&](const char* name, auto& into) {
        if (!missing.empty()) return;
        void* address = dlsym(library, name);
        if (!address) {
            missing = fmt::format("the library {} has no function {}", CurlSoname, name);
            return;
        }
        into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(address);
    };
#define ENGINE_CURL_RESOLVE(name) resolve(#name, table.name);
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_RESOLVE)
#undef ENGINE_CURL_RESOLVE
    if (!missing.empty()) {
        *error = std::move(missing);
        return std::nullopt;
    }
    if (const CURLcode code = table.curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        *error = fmt::format("libcurl does not start: {}", table.curl_easy_strerror(code));
        return std::nullopt;
    }
    return table;
}

} // namespace

const CurlLibrary* Curl(std::string* error) {
    static std::once_flag once;
    static std::optional<CurlLibrary> table;
    static std::string failure;
    std::call_once(once, [] { table = Load(&failure); });
    if (!table && error) *error = failure;
    return table ? &*table : nullptr;
}

} // namespace engine
