#pragma once
// An engine over the session fixture scenes with every process-wide piece of
// the session (manager, save record, settings, shared identity) fresh.

#include "support/TestEngine.h"

#include "ads/RelaySettings.h"
#include "kit/KitTypes.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"
#include "session/GameManager.h"

namespace test {

inline void ResetSession() {
    Tamberworks::Playframe::GameManager::DestroyInstance();
    Tamberworks::Playframe::SaveData::Instance.reset();
    Tamberworks::Playframe::PFKSettings::ResetInstance();
    Tamberworks::Relay::RelaySettings::ResetInstance();
    Tamberworks::Shared::SharedUtils::ResetToDefaults();
}

class SessionTest : public EngineTest {
protected:
    void SetUp() override {
        ResetSession();
        EngineTest::SetUp();
        // The services the game manager makes (the fader and its overlay) load from scene data.
        Tamberworks::Playframe::RegisterKitTypes();
    }
    void TearDown() override {
        ResetSession();
        EngineTest::TearDown();
    }
};

} // namespace test
