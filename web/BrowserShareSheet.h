#pragma once
// The share sheet in the browser: navigator.share where the browser has one
// (phones' browsers do), which reports whether the player shared; without
// it, the local share service's way (the request is kept and stays open, as
// on the desktop). Each share logs which of the two it went to. The
// browser's answer comes between frames; it is handed to the game in the
// next frame (Pump), never from inside a browser callback.

#include "engine/services/ShareSheet.h"

#include <vector>

namespace web {

class BrowserShareSheet final : public engine::ShareSheet {
public:
    BrowserShareSheet();
    ~BrowserShareSheet() override;
    BrowserShareSheet(const BrowserShareSheet&) = delete;
    BrowserShareSheet& operator=(const BrowserShareSheet&) = delete;

    // Once a frame: the outcomes the browser reported since.
    void Pump();
    // Shares kept locally because the browser has no share sheet.
    const std::vector<engine::ShareRequest>& KeptLocally() const { return kept_; }

protected:
    void Present(const engine::ShareRequest& request) override;

private:
    std::vector<engine::ShareRequest> kept_;
};

} // namespace web
