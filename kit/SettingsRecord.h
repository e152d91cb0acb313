#pragma once
// Loading of the settings records (project settings, mediation settings): a
// JSON record read leniently over its defaults. A text that is not a settings
// record is refused with a warning, and the defaults are used instead.

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>

namespace Tamberworks::Shared {

// A record read from `text`, or none (with a warning naming `source`).
template <class T> std::unique_ptr<T> ReadSettingsRecord(const std::string& text, std::string_view source) {
    auto record = std::make_unique<T>();
    if (const engine::Status read = engine::ReadRecord(text, *record); !read) {
        engine::Log::Warning(fmt::format("Settings '{}' are not a settings record ({}); using defaults",
                                         source, read.Reason()));
        return nullptr;
    }
    return record;
}

// The record at a resource path, or the defaults when it is missing or
// unreadable (with a warning when it is there but cannot be read).
template <class T> std::unique_ptr<T> LoadSettingsRecord(std::string_view resourcePath) {
    if (engine::World* world = engine::World::Current()) {
        const engine::FileRead text = world->GetResources().LoadText(resourcePath);
        if (text) {
            if (auto record = ReadSettingsRecord<T>(*text, resourcePath)) return record;
        } else if (!text.FailedAs(engine::FileProblem::Missing)) {
            engine::Log::Warning(
                fmt::format("Settings '{}' {}; using defaults", resourcePath, text.Reason()));
        }
    }
    return std::make_unique<T>();
}

} // namespace Tamberworks::Shared
