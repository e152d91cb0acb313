/*
 * Registers the HTTP routes while the server is constructed and sends the protocol ones through
 * Answer, which takes the path's fault, runs the endpoint and turns its Reply into a response. A
 * fault can delay that answer, replace it or cut it short; page files and admin calls do not pass
 * through Answer, so faults leave them alone. Handlers run on the HTTP library's request threads
 * and share the store, the fault table and the log. Start binds first and then listens on a
 * background thread, which Stop joins after releasing held requests.
 */
#include "tools/project-server/ProjectServer.h"

#include "tools/project-server/CrossPromoEndpoints.h"
#include "tools/project-server/EndpointPaths.h"
#include "tools/project-server/FrontedServer.h"
#include "tools/project-server/MediationEndpoints.h"
#include "tools/project-server/PageRevalidation.h"
#include "tools/project-server/RequestForm.h"
#include "tools/project-server/SignatureDigest.h"
#include "tools/project-server/StartupEndpoints.h"

#include <httplib.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <ostream>
#include <sstream>

namespace project_server {
namespace {

RequestForm FormOf(const httplib::Request& request) {
    if (request.is_multipart_form_data()) {
        RequestForm form;
        // Parts with the same name are all added, so Get can still report the field as Repeated.
        for (const auto& [name, part] : request.files)
            form.Add(name, part.content);
        return form;
    }
    // The game's posts are urlencoded; a post without a content type is read the same way.
    return RequestForm::FromUrlEncoded(request.body);
}

std::string StatusName(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    // Injected statuses may be codes not listed here: 418 gives "Status 418", and ErrorPage then
    // titles its page "418 Status 418".
    default:
        return "Status " + std::to_string(status);
    }
}

// What a web server in front of a broken back end would send.
std::string ErrorPage(int status) {
    const std::string title = std::to_string(status) + " " + StatusName(status);
    return "<!DOCTYPE html>\n<html><head><title>" + title + "</title></head><body><h1>" + title +
           "</h1><p>Injected by the project server.</p></body></html>\n";
}

// Headers are sent, then the connection is closed after `keep` bytes of the body.
void CutBody(httplib::Response& response, int status, std::string contentType, std::string body,
             size_t keep) {
    // The provider runs after the handler has returned, so the lambda shares ownership of the
    // body.
    auto shared = std::make_shared<std::string>(std::move(body));
    // At least one byte is announced, so that even an empty body ends short of its Content-Length
    // and the client sees a broken transfer, not an empty reply.
    const size_t length = std::max<size_t>(shared->size(), 1);
    response.status = status;
    response.set_content_provider(length, contentType,
                                  [shared, keep](size_t offset, size_t wanted, httplib::DataSink& sink) {
                                      // Returning false makes the library drop the connection.
                                      // With 11 bytes and a keep of 5, the first call writes 5 and
                                      // the next, at offset 5, stops there. `keep` must not exceed
                                      // the body's size, since the write below is bounded by
                                      // `keep` alone.
                                      if (offset >= keep || offset >= shared->size()) return false;
                                      sink.write(shared->data() + offset, std::min(wanted, keep - offset));
                                      return true;
                                  });
}

void HugeBody(httplib::Response& response, int64_t bytes) {
    // One static block is sent over and over, so memory use stays at 64 KiB whatever size is
    // announced, and the provider needs no captured state.
    static const std::string filler(64 * 1024, 'x');
    response.status = 200;
    response.set_content_provider(static_cast<size_t>(bytes), "text/plain",
                                  [](size_t, size_t wanted, httplib::DataSink& sink) {
                                      sink.write(filler.data(), std::min(wanted, filler.size()));
                                      return true;
                                  });
}

bool ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on `buffer`, not on `in`, so it still counts as read and
    // gives empty bytes.
    buffer << in.rdbuf();
    bytes = std::move(buffer).str();
    return static_cast<bool>(in) || in.eof();
}

} // namespace

// options_ is declared before http_, so the front's tuning is read from the stored options after
// the move. Route may throw for a bad page folder; no thread has been started by then.
ProjectServer::ProjectServer(ProjectStore& store, CreativeFolder& creatives, FaultTable& faults,
                             FaultClock& clock, ServerOptions options, std::ostream& log)
    : store_(store), creatives_(creatives), faults_(faults), clock_(clock), options_(std::move(options)),
      log_(log), http_(std::make_unique<FrontedServer>(options_.Tuning.Front())) {
    Route();
}

ProjectServer::~ProjectServer() {
    Stop();
}

void ProjectServer::Route() {
    using httplib::Request;
    using httplib::Response;
    // The handler keeps `path` as a view, so the text behind it must outlive the server. The form
    // is parsed inside the inner lambda, so a fault that replaces the answer also skips the
    // parsing.
    auto post = [this](std::string_view path, Reply (*answer)(ProjectStore&, const RequestForm&)) {
        http_->Post(std::string(path), [this, path, answer](const Request& request, Response& response) {
            Answer(request, response, path, [&] { return answer(store_, FormOf(request)); });
        });
    };
    post(paths::kProjectRecord, AnswerProjectRecord);
    post(paths::kAdPlacements, AnswerAdPlacements);
    post(paths::kMediationData, AnswerMediationData);
    post(paths::kPromotedProjects, AnswerPromotedProjects);
    post(paths::kCreativeList, AnswerCreativeList);

    http_->Get(std::string(paths::kCreativeFiles) + "(.*)",
               [this](const Request& request, Response& response) {
                   const std::string link = request.matches[1];
                   Answer(request, response, paths::kCreativeFiles, [&] { return AnswerCreativeFile(link); });
               });
    http_->Get(std::string(paths::kProbe), [this](const Request& request, Response& response) {
        Answer(request, response, paths::kProbe, [] { return AnswerProbe(); });
    });
    http_->Get(std::string(paths::kRegion), [this](const Request& request, Response& response) {
        Answer(request, response, paths::kRegion, [this] { return AnswerRegion(options_.InEea); });
    });

    if (!options_.WebFolder.empty()) {
        // Types the browser insists on: wasm is compiled as it streams in
        // only when served as application/wasm.
        http_->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        http_->set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
        http_->set_file_extension_and_mimetype_mapping("js", "text/javascript");
        if (!http_->set_mount_point("/", options_.WebFolder))
            throw std::runtime_error("the page folder '" + options_.WebFolder + "' cannot be served");
        http_->set_file_request_handler(AnswerUnchangedPageFile);
    }

    // One handler takes both methods: a GET only lists the faults, a POST changes them first.
    auto admin = [this](const Request& request, Response& response) { AnswerAdmin(request, response); };
    http_->Get(std::string(paths::kAdminFaults), admin);
    http_->Post(std::string(paths::kAdminFaults), admin);

    // Answer catches only StoreError; whatever else a handler throws ends here, is logged with its
    // path, and reaches the client as a plain 500 without the details.
    http_->set_exception_handler(
        [this](const Request& request, Response& response, std::exception_ptr error) {
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log("error: " + request.path + ": " + e.what());
            } catch (...) {
                Log("error: " + request.path + ": unknown failure");
            }
            response.status = 500;
            response.set_content("Server error", "text/plain");
        });
    if (options_.LogRequests) {
        http_->set_logger([this](const Request& request, const Response& response) {
            Log(request.method + " " + request.path + " " + std::to_string(response.status));
        });
    }
}

void ProjectServer::Answer(const httplib::Request&, httplib::Response& response, std::string_view faultPath,
                           const std::function<Reply()>& answer) {
    // Set before the fault is looked at, so injected replies carry it too and a page from another
    // origin can read them.
    response.set_header("Access-Control-Allow-Origin", "*");
    const auto fault = faults_.Take(faultPath);
    if (fault) {
        // Delay and CloseMidBody go on to the real answer; the other kinds return here without
        // running the endpoint.
        switch (fault->Kind) {
        case FaultKind::Delay:
            clock_.Wait(std::chrono::milliseconds(fault->Amount));
            break;
        case FaultKind::Hang:
            // The request thread stays here until the limit passes or Stop releases it; then the
            // connection closes with headers sent but no body byte.
            clock_.Hold(options_.HangLimit);
            CutBody(response, 200, "text/plain", {}, 0);
            return;
        case FaultKind::Status:
            response.status = static_cast<int>(fault->Amount);
            response.set_content(ErrorPage(response.status), "text/html");
            return;
        case FaultKind::Word:
            // No status is set, so the library's default for a handled request applies.
            response.set_content(fault->Text, "text/plain");
            return;
        case FaultKind::HugeBody:
            HugeBody(response, fault->Amount);
            return;
        case FaultKind::CloseMidBody:
            break;
        }
    }
    Reply reply;
    try {
        reply = answer();
    } catch (const StoreError& error) {
        // The game keeps its stored settings on a failed transfer; a made-up
        // answer would be worse than none.
        Log(std::string("error: ") + error.what());
        // This reply goes on through the code below, so a CloseMidBody fault cuts it like any
        // other.
        reply = {500, "text/plain", "Server error: the project store is unavailable"};
    }
    if (fault && fault->Kind == FaultKind::CloseMidBody) {
        // Taken before the body is moved away in the next call. A body of one byte or none gives
        // 0, so only headers go out.
        const size_t half = reply.Body.size() / 2;
        CutBody(response, reply.Status, reply.ContentType, std::move(reply.Body), half);
        return;
    }
    response.status = reply.Status;
    response.set_content(std::move(reply.Body), reply.ContentType);
}

Reply ProjectServer::AnswerCreativeFile(const std::string& link) {
    auto file = creatives_.Locate(link);
    // Locate fails both for a malformed link and for an absent file; parsing the link again tells
    // them apart, 400 for the first and 404 for the second.
    if (!file && !ParseCreativeLink(link)) return {400, "text/plain", "Invalid creative link: " + file.Reason()};
    // Being in the folder is not enough: the store must list the link as well. It is asked only
    // once the file is found, and a StoreError from it becomes Answer's 500.
    if (!file || !store_.IsCreative(link)) return {404, "text/plain", "No such creative: " + link};
    Reply reply{200, CreativeContentType(*file), {}};
    if (!ReadWhole(*file, reply.Body)) return {500, "text/plain", "Server error: cannot read the creative"};
    return reply;
}

bool ProjectServer::IsAdmin(const httplib::Request& request) const {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // The scheme is matched exactly, including letter case and the single space.
    if (!header.starts_with(kBearer)) return false;
    // Digests of equal length, compared in constant time.
    return SameDigest(SignatureDigest(std::string_view(header).substr(kBearer.size())),
                      SignatureDigest(options_.AdminToken));
}

void ProjectServer::AnswerAdmin(const httplib::Request& request, httplib::Response& response) {
    // Settled before IsAdmin, which would otherwise compare the caller's token with the digest of
    // an empty one.
    if (options_.AdminToken.empty()) {
        response.status = 404;
        response.set_content("Admin calls are off: start the server with an admin token", "text/plain");
        return;
    }
    if (!IsAdmin(request)) {
        response.status = 403;
        response.set_content("Invalid admin token", "text/plain");
        return;
    }
    if (request.method == "POST") {
        const RequestForm form = FormOf(request);
        const auto clear = form.Get("clear");
        const auto path = form.Get("path");
        const auto spec = form.Get("fault");
        // clear=all wins over any path and fault sent along with it. A field given twice counts as
        // not given in these tests.
        if (clear.Found == RequestForm::State::Present && clear.Value == "all") {
            faults_.ClearAll();
        } else if (path.Found != RequestForm::State::Present || spec.Found != RequestForm::State::Present) {
            response.status = 400;
            response.set_content("Invalid admin call: send path and fault (or fault=none), or clear=all",
                                 "text/plain");
            return;
        } else if (spec.Value == "none") {
            faults_.Clear(path.Value);
        } else {
            if (const engine::Status set = faults_.SetFromText(path.Value + "=" + spec.Value); !set) {
                response.status = 400;
                response.set_content("Invalid fault: " + set.Reason(), "text/plain");
                return;
            }
        }
    }
    // Reached by a GET and by each POST that succeeded, so the caller sees the table as it stands
    // after the change.
    std::string listing;
    for (const auto& [path, fault] : faults_.List())
        listing += path + "=" + DescribeFault(fault) + "\n";
    response.set_content(listing, "text/plain");
}

int ProjectServer::Start() {
    // With Port 0 the system picks the port, so callers must use the returned number, not the
    // option.
    port_ = BindTuned(*http_, options_.Host, options_.Port, options_.Tuning);
    listenEnded_ = false;
    serving_ = std::thread([this] {
        http_->listen_after_bind();
        // Ends the wait in Start when listening stops at once and is_running might never be seen
        // true.
        listenEnded_ = true;
    });
    // The library's stop is lost on a server not yet listening, so Start
    // returns only once it is.
    while (!http_->is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void ProjectServer::Stop() {
    // Comes first because a handler still in Hold could otherwise keep its thread for up to
    // HangLimit.
    clock_.ReleaseAll();
    if (http_) http_->stop();
    // A second Stop, such as the destructor's after an explicit one, finds nothing to join, and
    // neither does a Stop without a Start.
    if (serving_.joinable()) serving_.join();
    if (http_) http_->StopFront();
}

void ProjectServer::Log(std::string_view line) {
    // Request threads log at the same time; the lock keeps each line whole.
    std::lock_guard lock(logMutex_);
    log_ << "project-server: " << line << '\n';
    log_.flush();
}

} // namespace project_server
