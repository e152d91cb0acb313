#pragma once
// The headless link opener: keeps every link it was given, in order, for
// tests and scripted sessions to read. (The window build hands them to the
// system instead.)

#include "engine/services/LinkOpener.h"

#include <string>
#include <vector>

namespace engine {

class RecordedLinks final : public LinkOpener {
public:
    const std::vector<std::string>& Opened() const { return opened_; }

protected:
    void HandToSystem(const std::string& link) override { opened_.push_back(link); }

private:
    std::vector<std::string> opened_;
};

} // namespace engine
