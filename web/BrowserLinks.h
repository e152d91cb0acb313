#pragma once
// Links in the browser: handed to window.open in a new tab without access
// back to the game's page (noopener). The base class has already refused
// anything but http and https and logged what it hands over.

#include "engine/services/LinkOpener.h"

namespace web {

class BrowserLinks final : public engine::LinkOpener {
protected:
    void HandToSystem(const std::string& link) override;
};

} // namespace web
