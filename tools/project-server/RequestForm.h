#pragma once
// The fields of a form post. The game sends an urlencoded body; a multipart
// body's fields are taken too. Fields in the address's query are not read:
// the protocol puts every field in the body, and signatures in addresses end
// up in logs along the way.

#include <map>
#include <string>
#include <string_view>

namespace project_server {

class RequestForm {
public:
    RequestForm() = default;
    // The body of an "application/x-www-form-urlencoded" post.
    static RequestForm FromUrlEncoded(const std::string& body);
    void Add(std::string name, std::string value) { fields_.emplace(std::move(name), std::move(value)); }

    enum class State { Missing, Repeated, Present };
    struct Field {
        State Found = State::Missing;
        std::string Value;
    };
    // A field given twice is reported as such rather than one of its values
    // picked silently.
    Field Get(std::string_view name) const;
    size_t Size() const { return fields_.size(); }

private:
    std::multimap<std::string, std::string, std::less<>> fields_;
};

} // namespace project_server
