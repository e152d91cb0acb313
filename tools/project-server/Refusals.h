#pragma once
// The words the server refuses with. The game judges a reply by the words in
// its text, and each reply has its own test: the project record any of
// "failed", "sorry", "invalid", "mismatch" in any letter case, the placement
// list the same without "failed", the mediation data "Failed" or "Invalid"
// exactly, the cross-promotion lists all four in any case. Every refusal
// therefore starts with "Invalid", the one word all four tests read.
// Refusals are answered with status 200, as text: the game reads the words
// only from a completed reply.

#include <string>
#include <string_view>
#include <variant>

namespace project_server {

struct Refusal {
    std::string Text;
};

template <class T> using Checked = std::variant<T, Refusal>;

namespace refusal {

Refusal BadRequest(std::string_view why);
Refusal WrongSignature();
Refusal UnknownProject(int32_t id);
Refusal NotOnPlatform(int32_t id, std::string_view platform);

} // namespace refusal

// The words that would make the game read a reply as a refusal (or as "no
// data"), in any letter case. A stored text that carries one would turn
// every reply it appears in into a refusal, so the admin commands refuse it.
bool CarriesRefusalWord(std::string_view text, std::string_view* word = nullptr);

} // namespace project_server
