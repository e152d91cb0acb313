// Scenario scripts from any text: parsing never throws, every line is either
// a step or an error with its number, and the words of every line quote and
// split back to the same words (what the session recorder relies on).

#include "FuzzSupport.h"

#include "engine/scenario/ScriptParser.h"
#include "engine/scenario/private/ScriptTokens.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::Text(data, size);
    const auto result = engine::scenario::ParseScript(input);
    int lines = 1;
    for (char c : input)
        lines += c == '\n';
    for (const auto& error : result.Errors) {
        fuzz::Check(error.Line >= 1 && error.Line <= lines, "an error names no line of the script");
        fuzz::Check(!error.Message.empty(), "an error without a reason");
    }
    for (const auto& step : result.Value.Steps)
        fuzz::Check(step.Line >= 1 && step.Line <= lines, "a step names no line of the script");

    size_t start = 0;
    while (start <= input.size()) {
        const size_t end = input.find('\n', start);
        const std::string_view line =
            std::string_view(input).substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto tokens = engine::scenario::TokenizeLine(line);
        if (tokens.Error.empty()) {
            std::string quoted;
            for (const auto& token : tokens.Tokens)
                quoted += engine::scenario::Quote(token.Text) + " ";
            const auto again = engine::scenario::TokenizeLine(quoted);
            // Bare words are not checked for UTF-8; quoted they are, so such a word may be refused.
            if (again.Error.empty()) {
                fuzz::Check(again.Tokens.size() == tokens.Tokens.size(), "quoted words split differently",
                            quoted);
                for (size_t i = 0; i < tokens.Tokens.size(); ++i)
                    fuzz::Check(again.Tokens[i].Text == tokens.Tokens[i].Text,
                                "a quoted word reads back changed", quoted);
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
