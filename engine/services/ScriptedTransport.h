#pragma once
// A transport for tests that never touches the network: each address is
// answered by a script of replies the test writes, each landing on the frame
// the test chooses, and every request is recorded with its form fields.
//
//     transport.Answer("https://server/pfk/fetchproject.php", ScriptedReply::Ok("{}", 3));
//     transport.Answer(probe, ScriptedReply::Failure(HttpErrorKind::Connection, "refused"));
//
// Replies for one address are used in order; the last one keeps answering.
// An address with no script fails as a refused connection would. The client's
// limits hold here as they do on the wire: a stalled request times out after
// its total timeout (on the engine's real time, so on the simulated clock in
// headless tests) and a body over the size cap is refused.

#include "engine/services/HttpTransport.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct ScriptedReply {
    enum class Kind {
        Succeed,  // the status and body (a status of 400 or more is still a protocol error)
        Fail,     // ends with Error and ErrorText, no body
        Stall,    // never answers; the request times out
        Truncate, // the connection drops after TruncateAt bytes of the body
    };
    Kind Outcome = Kind::Succeed;
    int Frame = 1; // the poll, counting from the first after the request, on which it lands
    int Status = 200;
    std::string Reason = "OK";
    std::string Body;
    HttpErrorKind Error = HttpErrorKind::Connection;
    std::string ErrorText = "Failed to connect: Connection refused";
    size_t TruncateAt = 0;

    // The usual scripts, landing on poll `frame`.
    static ScriptedReply Ok(std::string body, int frame = 1);
    static ScriptedReply WithStatus(int status, std::string reason, std::string body, int frame = 1);
    static ScriptedReply Failure(HttpErrorKind error, std::string text, int frame = 1);
    static ScriptedReply Stalled();
    static ScriptedReply Truncated(std::string body, size_t keep, int frame = 1);
};

struct SentRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::string FormBody;
    HttpLimits Limits;
};

class ScriptedTransport final : public HttpTransport {
public:
    void Answer(const std::string& url, ScriptedReply reply) { scripts_[url].push_back(std::move(reply)); }
    const std::vector<SentRequest>& Sent() const { return sent_; }

    void Start(uint64_t id, const HttpRequestSpec& request, double now) override;
    void Cancel(uint64_t id) override;
    void Poll(double now, std::vector<HttpOutcome>& finished) override;
    size_t InFlight() const override { return pending_.size(); }

private:
    struct Pending {
        uint64_t Id = 0;
        ScriptedReply Reply;
        HttpLimits Limits;
        double StartedAt = 0.0;
        int Polls = 0;
    };
    HttpOutcome Deliver(const Pending& pending) const;

    std::map<std::string, std::deque<ScriptedReply>> scripts_;
    std::vector<Pending> pending_;
    std::vector<SentRequest> sent_;
};

} // namespace engine
