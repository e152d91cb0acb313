// Arbitrary bytes through the project server's request handling: the first
// byte picks what to feed (one of the form posts, a creative link, a fault
// spec), the rest is the form body or the text. The store is a SQLite
// database in memory with one project and one promoted game, so admitted
// requests reach real queries too. Beyond crashes and sanitizer reports it
// checks what must always hold: every form post is answered with 200 (a
// refusal is a text, not a status), every refusal starts with "Invalid", and
// no creative link leads outside the creatives folder. Every input is also
// read as a page request's If-None-Match list, which must still name a tag
// appended to it.

#include "tools/project-server/CreativeFolder.h"
#include "tools/project-server/CrossPromoEndpoints.h"
#include "tools/project-server/Fault.h"
#include "tools/project-server/MediationEndpoints.h"
#include "tools/project-server/PageRevalidation.h"
#include "tools/project-server/SignatureDigest.h"
#include "tools/project-server/SqlProjectStore.h"
#include "tools/project-server/SqliteDatabase.h"
#include "tools/project-server/StartupEndpoints.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace project_server;

struct Fixture {
    std::unique_ptr<ProjectStore> Store;
    std::unique_ptr<CreativeFolder> Creatives;

    Fixture() {
        Store = std::make_unique<SqlProjectStore>(std::make_unique<SqliteDatabase>(":memory:", 1));
        Store->CreateProject(1, "Fuzz", SignatureDigest("fuzz-signature-0123456789-abcdefghijk"),
                             {Platforms::Google});
        Store->SetMediation(1, {{{Platforms::Google, 4, 2, 20.0}}, {{Platforms::Google, "ISKey", "key"}}});
        Store->SavePromoted({101, "Game", {{Platforms::Google, "https://store.test/101"}}});
        Store->SetPromoTexts(101, {"Play"});
        Creatives = std::make_unique<CreativeFolder>(std::filesystem::temp_directory_path() /
                                                     ("project-server-fuzz-" + std::to_string(::getpid())));
        Store->SaveCreative({101, AdTypes::ICON, Creatives->Store(101, "icon.png", "icon")});
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(Creatives->Root(), ignored);
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckFormReply(const Reply& reply) {
    Check(reply.Status == 200);
    Check(!reply.Body.empty());
    if (reply.ContentType == "text/plain" && reply.Body.find("Data") == std::string::npos &&
        reply.Body != "No Data" && reply.Body != "No Promo Message Synced")
        Check(reply.Body.starts_with("Invalid"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ProjectStore& store = *fixture.Store;
    const std::string tag = PageFileTag(text);
    IfNoneMatchNames(text, tag);
    Check(IfNoneMatchNames(text + "," + tag, tag));
    switch (data[0] % 7) {
    case 0:
        CheckFormReply(AnswerProjectRecord(store, RequestForm::FromUrlEncoded(text)));
        break;
    case 1:
        CheckFormReply(AnswerAdPlacements(store, RequestForm::FromUrlEncoded(text)));
        break;
    case 2:
        CheckFormReply(AnswerMediationData(store, RequestForm::FromUrlEncoded(text)));
        break;
    case 3:
        CheckFormReply(AnswerPromotedProjects(store, RequestForm::FromUrlEncoded(text)));
        break;
    case 4:
        CheckFormReply(AnswerCreativeList(store, RequestForm::FromUrlEncoded(text)));
        break;
    case 5: {
        const auto root = fixture.Creatives->Root().string() + "/";
        if (auto file = fixture.Creatives->Locate(text)) Check(file->string().starts_with(root));
        if (auto link = ParseCreativeLink(text)) Check(link->Text() == text);
        break;
    }
    default: {
        if (auto fault = ParseFault(text)) {
            const auto again = ParseFault(DescribeFault(*fault));
            Check(again && *again == *fault);
        }
        break;
    }
    }
    return 0;
}
