/*
 * Queues each share with its completion and hands outcomes back in the order the shares were
 * opened. Share queues before it calls Present, so an implementation may finish the share from
 * inside Present.
 */
#include "engine/services/ShareSheet.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <exception>

namespace engine {

void ShareSheet::Share(ShareRequest request, Ref<Object> requester,
                       std::function<void(ShareOutcome)> whenDone) {
    Log::Info(
        fmt::format("Share sheet opened with a link to {}", request.Link.empty() ? "nothing" : request.Link));
    // Noted before the move, so that Finish can tell a requester that has gone from one that was
    // never given.
    const bool hasRequester = static_cast<bool>(requester);
    open_.push_back({std::move(requester), hasRequester, std::move(whenDone)});
    Present(request);
}

bool ShareSheet::Finish(ShareOutcome outcome) {
    if (open_.empty()) return false;
    // Off the queue before the completion runs, which may itself open or finish a share.
    OpenShare share = std::move(open_.front());
    open_.pop_front();
    Log::Info(fmt::format("Share sheet closed: {}", EnumName(outcome)));
    if (!share.WhenDone || (share.HasRequester && !share.Requester)) return true;
    try {
        share.WhenDone(outcome);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Share sheet: the completion threw: {}", e.what()));
    }
    return true;
}

} // namespace engine
