#pragma once
// The headless share sheet: keeps every share it was asked for; each stays
// open until a test finishes it (ShareSheet::Finish).

#include "engine/services/ShareSheet.h"

#include <vector>

namespace engine {

class RecordedShares final : public ShareSheet {
public:
    const std::vector<ShareRequest>& Requests() const { return requests_; }

protected:
    void Present(const ShareRequest& request) override { requests_.push_back(request); }

private:
    std::vector<ShareRequest> requests_;
};

} // namespace engine
