#pragma once
// Writes SaveData::Instance to "SavedGame.json" in the data folder with a
// SHA-256 digest over its protected fields, and reads it back, resetting the
// progress to the defaults when the digest does not match. There is no key:
// the digest only catches edits made without recomputing it.

#include <string>
#include <string_view>

namespace Tamberworks::Playframe {

class PFK_SaveSystem {
public:
    PFK_SaveSystem() = delete;

    // Stores SaveData::Instance with a fresh digest. The file is replaced
    // atomically, so a crash or a full disk leaves the previous file whole.
    // Returns false when it could not be written (the reason is in the error log),
    // or was not written because the file could not be read at the start (see
    // LoadProgress); callers that cannot do anything about it may ignore the result.
    static bool SaveProgress();
    // Reads the file into SaveData::Instance and checks it; a changed digest or
    // a file that is not a save record (not JSON, not a regular file, larger
    // than a record may be) resets the progress and rewrites the file; a
    // missing file is created from the record in memory. A file that cannot
    // be opened or read (an I/O error) is kept untouched: the session runs on
    // the defaults, SaveProgress refuses to write over the file, and the next
    // LoadProgress tries again.
    static void LoadProgress();
    // Deletes the file if it exists.
    static void DeleteProgress();

    static std::string GetSavePath();
    // The indented text of the digest copy of SaveData::Instance.
    static std::string SaveObjectJSON();
    // Lowercase hexadecimal SHA-256 of the text's bytes (64 characters).
    static std::string HashGenerator(std::string_view saveContent);

    static constexpr const char* FileName = "SavedGame.json";
    static constexpr const char* TamperWarning = "Save file modification detected, Resetting your progress !";
};

} // namespace Tamberworks::Playframe
