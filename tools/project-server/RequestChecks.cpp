/*
 * Reads the fields of a form into typed requests, or gives the refusal to answer with. Required
 * fetches one text field, and Number, Named and Signature build on it, each passing its refusal on
 * unchanged. The Read functions feed these results through Take, which keeps the first refusal and
 * ignores whatever comes after it. The order of the Take calls therefore decides which fault the
 * caller hears about when several fields are bad.
 */
#include "tools/project-server/RequestChecks.h"

#include <charconv>

namespace project_server {
namespace {

// Generous for any signature a game's settings accept (35 to 55 characters),
// small enough that no one hashes megabytes per request.
constexpr size_t kMaxSignature = 256;

// An empty value counts as present and is returned; callers that can't use one must refuse it
// themselves, as Signature does.
Checked<std::string> Required(const RequestForm& form, std::string_view name) {
    auto field = form.Get(name);
    if (field.Found == RequestForm::State::Missing)
        return refusal::BadRequest("missing field " + std::string(name));
    if (field.Found == RequestForm::State::Repeated)
        return refusal::BadRequest("field " + std::string(name) + " given twice");
    return std::move(field.Value);
}

Checked<int32_t> Number(const RequestForm& form, std::string_view name) {
    auto text = Required(form, name);
    if (auto* refused = std::get_if<Refusal>(&text)) return *refused;
    int32_t value = 0;
    if (!ParseDecimal(std::get<std::string>(text), value))
        return refusal::BadRequest(std::string(name) + " is not a decimal number");
    return value;
}

template <class E> Checked<E> Named(const RequestForm& form, std::string_view name) {
    auto text = Required(form, name);
    if (auto* refused = std::get_if<Refusal>(&text)) return *refused;
    auto value = Tamberworks::TryParse<E>(std::get<std::string>(text));
    if (!value) return refusal::BadRequest(std::string(name) + " is not a known name");
    return *value;
}

Checked<std::string> Signature(const RequestForm& form) {
    auto text = Required(form, "Signature");
    if (auto* refused = std::get_if<Refusal>(&text)) return *refused;
    const auto& signature = std::get<std::string>(text);
    if (signature.empty()) return refusal::BadRequest("empty Signature");
    // An overlong signature is answered as a wrong one, not as a malformed request; 256 characters
    // still pass, 257 don't.
    if (signature.size() > kMaxSignature) return refusal::WrongSignature();
    return text;
}

// Moves the value out of a checked field, or records its refusal.
template <class T> bool Take(Checked<T>&& checked, T& out, std::optional<Refusal>& refused) {
    // The argument was already read by the time this runs, but its result is dropped once a
    // refusal is recorded, so the first one stays.
    if (refused) return false;
    if (auto* refusal = std::get_if<Refusal>(&checked)) {
        refused = std::move(*refusal);
        return false;
    }
    out = std::move(std::get<T>(checked));
    return true;
}

} // namespace

bool ParseDecimal(std::string_view text, int32_t& value) {
    if (text.empty() || text.front() == '+') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops before the "x".
    // 2147483648 fails through the error code instead. After a false return the value may already
    // have been overwritten, so callers must not use it.
    return error == std::errc() && end == text.data() + text.size();
}

Checked<ProjectRequest> ReadProjectRequest(const RequestForm& form) {
    ProjectRequest request;
    std::optional<Refusal> refused;
    Take(Number(form, "ProjectId"), request.ProjectId, refused);
    Take(Signature(form), request.Signature, refused);
    Take(Named<Platforms>(form, "Platform"), request.Platform, refused);
    if (refused) return *refused;
    return request;
}

Checked<PromotedListRequest> ReadPromotedListRequest(const RequestForm& form) {
    auto project = ReadProjectRequest(form);
    // The shared fields are checked first, so a bad Platform is reported before a bad Brand.
    if (auto* refused = std::get_if<Refusal>(&project)) return *refused;
    PromotedListRequest request;
    request.Project = std::get<ProjectRequest>(project);
    std::optional<Refusal> refused;
    Take(Named<Tamberworks::Shared::Brands>(form, "Brand"), request.Brand, refused);
    Take(Named<Tamberworks::Shared::ProjectCategory>(form, "Category"), request.Category, refused);
    if (refused) return *refused;
    return request;
}

Checked<CreativeListRequest> ReadCreativeListRequest(const RequestForm& form) {
    CreativeListRequest request;
    std::optional<Refusal> refused;
    int32_t count = 0;
    Take(Number(form, "Count"), count, refused);
    // The range is checked before the loop below trusts the number. It also keeps count + 1
    // further down from overflowing, since both are skipped once a refusal is set.
    if (!refused && (count < 0 || count > kMaxCreativeListCount))
        refused = refusal::BadRequest("Count must be from 0 to " + std::to_string(kMaxCreativeListCount));
    for (int32_t k = 1; !refused && k <= count; ++k) {
        int32_t game = 0;
        if (Take(Number(form, "ProjectId" + std::to_string(k)), game, refused)) request.Games.push_back(game);
    }
    // With Count 2 the loop has read ProjectId1 and ProjectId2, so a ProjectId3 in the form, even
    // one given twice, contradicts the Count and is refused.
    if (!refused && form.Get("ProjectId" + std::to_string(count + 1)).Found != RequestForm::State::Missing)
        refused = refusal::BadRequest("more ProjectId fields than Count says");
    Take(Signature(form), request.Signature, refused);
    Take(Named<Platforms>(form, "Platform"), request.Platform, refused);
    if (refused) return *refused;
    return request;
}

} // namespace project_server
