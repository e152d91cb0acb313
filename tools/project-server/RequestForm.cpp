/*
 * Collects the fields of a form body in a multimap, which keeps repeated names, so that Get can
 * tell a missing, a single and a repeated field apart.
 */
#include "tools/project-server/RequestForm.h"

#include <httplib.h>

namespace project_server {

RequestForm RequestForm::FromUrlEncoded(const std::string& body) {
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    RequestForm form;
    for (auto& [name, value] : params)
        form.Add(name, value);
    return form;
}

RequestForm::Field RequestForm::Get(std::string_view name) const {
    auto [first, last] = fields_.equal_range(name);
    if (first == last) return {};
    if (std::next(first) != last) return {State::Repeated, {}};
    return {State::Present, first->second};
}

} // namespace project_server
