// Fuzz target for the project server's mediation-data reply: how it is
// classified (refusal, no data, data), the two lines of rows read into the
// settings, and the masking a reply goes through before it is logged. The
// promises checked: classifying never reads past the text; rows that were
// read land in the settings without a crash; a masked text keeps no trace of
// the signature or of any key it carried. It needs the ads library (and so
// the kit and the engine) and no world.

#include "ads/RelaySettings.h"
#include "ads/private/MediationReply.h"
#include "ads/private/SecretMask.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

constexpr const char* kSignature = "fuzz-signature-never-logged-0123456789";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tamberworks::Relay;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RelaySettings::Instance().UserSignature = kSignature;

    const MediationReplyKind kind = ClassifyMediationReply(text);
    Check(kind == ClassifyMediationReply(text));

    if (auto reply = ReadMediationReply(text)) {
        RelaySettings::SetMediationDataFromServer(reply->Banners, reply->Keys);
        // A key now held is masked wherever it appears (one made of the mask's
        // own stars could be pieced together again from masks side by side).
        const std::string key = RelaySettings::Instance().MEDKEY_Google;
        if (key.size() >= 4 && key.find('*') == std::string::npos)
            Check(MaskSecrets(std::string(text) + "\n" + key).find(key) == std::string::npos);
    }
    const std::string masked = MaskSecrets(std::string(text) + " " + kSignature);
    Check(masked.find(kSignature) == std::string::npos);
    RelaySettings::ResetInstance();
    return 0;
}
