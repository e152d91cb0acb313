#pragma once
// Opening a link with the system (a store page, a social page, the privacy
// terms). Only http and https links are handed over: a link setting left at a
// placeholder, or any other scheme, is refused with a warning, so a bad
// setting can neither launch another program nor reach a local file. Every
// link handed over is logged.

#include <string>
#include <string_view>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when the link was handed to the system.
    bool Open(std::string_view link);

protected:
    virtual void HandToSystem(const std::string& link) = 0;
};

} // namespace engine
