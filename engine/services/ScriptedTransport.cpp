/*
 * Plays scripted replies through the same start, poll and cancel steps as a real transport. Start
 * records the request, picks its reply at once and queues both; later Answer calls don't alter a
 * request already queued. Each Poll counts one step for every queued request and moves those that
 * are due into the caller's list, where Deliver has turned the reply into an outcome. Time matters
 * only to stalled replies; the others go by the poll count.
 */
#include "engine/services/ScriptedTransport.h"

#include "engine/services/private/CappedBody.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

ScriptedReply ScriptedReply::Ok(std::string body, int frame) {
    ScriptedReply reply;
    reply.Frame = frame;
    reply.Body = std::move(body);
    return reply;
}

ScriptedReply ScriptedReply::WithStatus(int status, std::string reason, std::string body, int frame) {
    ScriptedReply reply = Ok(std::move(body), frame);
    reply.Status = status;
    reply.Reason = std::move(reason);
    return reply;
}

ScriptedReply ScriptedReply::Failure(HttpErrorKind error, std::string text, int frame) {
    ScriptedReply reply;
    reply.Outcome = Kind::Fail;
    reply.Frame = frame;
    reply.Error = error;
    reply.ErrorText = std::move(text);
    return reply;
}

ScriptedReply ScriptedReply::Stalled() {
    ScriptedReply reply;
    reply.Outcome = Kind::Stall;
    return reply;
}

ScriptedReply ScriptedReply::Truncated(std::string body, size_t keep, int frame) {
    ScriptedReply reply = Ok(std::move(body), frame);
    reply.Outcome = Kind::Truncate;
    reply.TruncateAt = keep;
    return reply;
}

void ScriptedTransport::Start(uint64_t id, const HttpRequestSpec& request, double now) {
    // Recorded before the script lookup, so a request to an unscripted address shows up in Sent
    // too.
    sent_.push_back({request.Method, request.Url, request.FormBody, request.Limits});
    ScriptedReply reply;
    reply.Outcome = ScriptedReply::Kind::Fail;
    reply.ErrorText = "Failed to connect: no reply is scripted for this address";
    if (auto found = scripts_.find(request.Url); found != scripts_.end() && !found->second.empty()) {
        reply = found->second.front();
        // The last reply is copied but never popped: with A and B scripted, three requests get A,
        // B, B.
        if (found->second.size() > 1) found->second.pop_front();
    }
    pending_.push_back({id, std::move(reply), request.Limits, now, 0});
}

void ScriptedTransport::Cancel(uint64_t id) {
    // A cancelled request produces no outcome; an unknown id changes nothing.
    std::erase_if(pending_, [id](const Pending& p) { return p.Id == id; });
}

void ScriptedTransport::Poll(double now, std::vector<HttpOutcome>& finished) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Counted before the comparison, so a Frame of 1, or anything lower, lands on the first
        // poll.
        ++it->Polls;
        const bool stalled = it->Reply.Outcome == ScriptedReply::Kind::Stall;
        // The small slack absorbs rounding in summed frame times: ten steps of 0.1 add up to just
        // under 1, and a timeout of 1 second would otherwise wait one more poll.
        if (stalled && now - it->StartedAt + 1e-9 >= it->Limits.TotalTimeout) {
            HttpOutcome timedOut;
            timedOut.Id = it->Id;
            timedOut.Error = HttpErrorKind::Connection;
            timedOut.ErrorText = fmt::format("Operation timed out after {:.0f} milliseconds",
                                             it->Limits.TotalTimeout * 1000.0);
            finished.push_back(std::move(timedOut));
            // erase returns the next element, so the iterator is advanced by hand only when
            // nothing was removed.
            it = pending_.erase(it);
        } else if (!stalled && it->Polls >= it->Reply.Frame) {
            finished.push_back(Deliver(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

HttpOutcome ScriptedTransport::Deliver(const Pending& pending) const {
    const ScriptedReply& reply = pending.Reply;
    HttpOutcome outcome;
    outcome.Id = pending.Id;
    if (reply.Outcome == ScriptedReply::Kind::Fail) {
        outcome.Error = reply.Error;
        outcome.ErrorText = reply.ErrorText;
        return outcome;
    }
    outcome.Status = reply.Status;
    outcome.StatusLine = reply.Reason.empty() ? fmt::format("HTTP/1.1 {}", reply.Status)
                                              : fmt::format("HTTP/1.1 {} {}", reply.Status, reply.Reason);
    const bool truncated = reply.Outcome == ScriptedReply::Kind::Truncate;
    // A view into the pending reply, not a copy. The cut is clamped to the body size, which keeps
    // the remaining count below from wrapping under zero.
    const std::string_view arrived =
        std::string_view(reply.Body)
            .substr(0, truncated ? std::min(reply.TruncateAt, reply.Body.size()) : std::string::npos);
    CappedBody body(pending.Limits.MaxReplyBytes);
    // The size cap is tested first, so a reply that is both cut short and over the cap reports the
    // cap.
    if (!body.Append(arrived)) {
        outcome.Error = HttpErrorKind::DataProcessing;
        outcome.ErrorText = CappedBody::TooLargeText(body.Cap());
    } else if (truncated) {
        outcome.Error = HttpErrorKind::DataProcessing;
        // A body of 10 bytes cut at 4 reports 6 bytes remaining.
        outcome.ErrorText = fmt::format("transfer closed with {} bytes remaining to read",
                                        reply.Body.size() - arrived.size());
    }
    // Reached with an error set as well, so such an outcome still carries its status line.
    outcome.Body = body.Take();
    return outcome;
}

} // namespace engine
