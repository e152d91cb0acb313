/*
 * Maps PostForm to POST and every other value to GET.
 */
#include "engine/services/HttpTypes.h"

namespace engine {

std::string_view HttpMethodText(HttpMethod method) {
    return method == HttpMethod::PostForm ? "POST" : "GET";
}

} // namespace engine
