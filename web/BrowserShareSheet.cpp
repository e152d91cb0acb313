#include "web/BrowserShareSheet.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

#include <deque>

namespace web {
namespace {

std::deque<engine::ShareOutcome> reported; // by the page, in the order the shares opened
BrowserShareSheet* current = nullptr;

// Text and link go to the page as string arguments, never as script text.
// 1 when navigator.share took it; its promise reports back later.
EM_JS(int, survival_share, (const char* text, const char* link), {
    if (typeof navigator.share !== "function") return 0;
    const data = { text: UTF8ToString(text) };
    // Only a web address goes as the link: before the project server has
    // answered, the settings hold a placeholder text there, which the
    // browser would read as a path of the game's own page.
    const url = UTF8ToString(link);
    const scheme = url.slice(0, 8).toLowerCase();
    if (scheme.startsWith("http://") || scheme.startsWith("https://")) data.url = url;
    if (typeof navigator.canShare === "function" && !navigator.canShare(data)) return 0;
    // 0 shared, 1 cancelled (the player closed the sheet), 2 failed.
    navigator.share(data).then(
        () => Module.ccall("survival_share_finished", null, ["number"], [0]),
        (e) => Module.ccall("survival_share_finished", null, ["number"], [e && e.name === "AbortError" ? 1 : 2]));
    return 1;
});

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void survival_share_finished(int outcome) {
    reported.push_back(outcome == 0   ? engine::ShareOutcome::Shared
                       : outcome == 1 ? engine::ShareOutcome::Cancelled
                                      : engine::ShareOutcome::Failed);
}

BrowserShareSheet::BrowserShareSheet() {
    current = this;
}

BrowserShareSheet::~BrowserShareSheet() {
    if (current == this) current = nullptr;
}

void BrowserShareSheet::Pump() {
    while (!reported.empty()) {
        const engine::ShareOutcome outcome = reported.front();
        reported.pop_front();
        Finish(outcome);
    }
}

void BrowserShareSheet::Present(const engine::ShareRequest& request) {
    if (survival_share(request.Text.c_str(), request.Link.c_str())) {
        engine::Log::Info("Share: handed to the browser's share sheet (navigator.share)");
        return;
    }
    kept_.push_back(request);
    engine::Log::Info("Share: the browser has no share sheet (navigator.share); kept by the local share service");
}

} // namespace web
