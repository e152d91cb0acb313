#pragma once
// What the save tests share: a fixture with an engine, a fresh data folder and
// the save statics back at a fresh process's values, and an independent check
// of a stored digest (OpenSSL's one-shot SHA-256 over the digest copy built
// with the full constructor, not through the save system).

#include "support/TestEngine.h"

#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savetest {

using Tamberworks::Playframe::PFK_SaveSystem;
using Tamberworks::Playframe::PlayerData;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Shared::SharedUtils;

inline std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    char pair[3];
    for (unsigned char byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(byte));
        hex += pair;
    }
    return hex;
}

// The text the digest is taken over: a record of the protected fields over
// defaults, written as the save is, without the look settings, which came
// after the first saves and must leave their digests as they were.
inline std::string DigestText(int32_t level, int32_t coins, const std::vector<PlayerData>& players,
                              int32_t tamberAdsCounter, int32_t tamberAdsConditionalCounter) {
    auto json = engine::ParseJson(
        engine::WriteRecord(SaveData(level, coins, players, tamberAdsCounter, tamberAdsConditionalCounter)));
    json->erase("LookSensitivity");
    json->erase("InvertLook");
    return engine::DumpJson(*json);
}

// The digest a correct save of `stored` carries.
inline std::string IndependentDigest(const SaveData& stored) {
    return Sha256Hex(DigestText(stored.Level, stored.Coins, stored.PlayersData, stored.TamberAdsCounter,
                                stored.TamberAdsConditionalCounter));
}

// The file read as a record, or none when it is missing or not a record.
inline std::optional<SaveData> ReadSaveFile(const std::filesystem::path& file) {
    auto text = engine::ReadFileText(file);
    if (!text) return std::nullopt;
    SaveData record;
    if (!engine::ReadRecord(*text, record)) return std::nullopt;
    return record;
}

// A complete save file: it reads as the record and its digest verifies.
inline bool IsWholeSave(const std::filesystem::path& file) {
    auto record = ReadSaveFile(file);
    return record && record->hashOfSaveData.size() == 64 &&
           record->hashOfSaveData == IndependentDigest(*record);
}

// The exact text a reset to the defaults writes.
inline std::string DefaultsFileText() {
    SaveData defaults;
    defaults.hashOfSaveData = IndependentDigest(defaults);
    return engine::WriteRecord(defaults);
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline bool Logged(engine::LogLevel level, std::string_view fragment) {
    return std::any_of(engine::Log::History().begin(), engine::Log::History().end(), [&](const auto& line) {
        return line.Level == level && line.Text.find(fragment) != std::string::npos;
    });
}

inline std::vector<PlayerData> Players(size_t count) {
    std::vector<PlayerData> players;
    players.reserve(count);
    for (size_t i = 0; i < count; ++i)
        players.emplace_back(i % 3 != 1);
    return players;
}

class SaveFixture : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveData::Instance.reset();
        SharedUtils::ResetToDefaults();
    }
    void TearDown() override {
        SaveData::Instance.reset();
        SharedUtils::ResetToDefaults();
        EngineTest::TearDown();
    }

    std::filesystem::path SaveFile() const { return data_.Path() / "SavedGame.json"; }
    std::string FileText() const { return engine::ReadFileText(SaveFile()).value_or("<no file>"); }

    // What the game manager does once per process.
    static void StartAsFreshProcess() {
        SaveData::Instance = std::make_shared<SaveData>();
        PFK_SaveSystem::LoadProgress();
    }

    // A record with no field at its default, saved.
    static void SaveNonDefaultProgress(size_t players = 3) {
        SaveData::Instance = std::make_shared<SaveData>(7, 250, Players(players), 3, 4);
        SaveData::Instance->MusicVolume = 0.5f;
        SaveData::Instance->SFXVolume = 0.25f;
        SaveData::Instance->GraphicsQuality = 1;
        SaveData::Instance->DayCount = 3;
        ASSERT_TRUE(PFK_SaveSystem::SaveProgress());
    }
};

} // namespace savetest
