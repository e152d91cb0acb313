#pragma once
// The data folder in the browser: a folder of emscripten's file system kept
// in IndexedDB (IDBFS). The page loads it from IndexedDB before the game
// starts; every write made since then is only in memory until it has been
// copied back, which this class does.
//
// The atomic-write rule holds: a file is replaced by a rename within one
// frame, and the copy to IndexedDB runs between frames in one IndexedDB
// transaction, which the browser commits whole or not at all. So a tab closed
// or reloaded at any moment finds the old or the new file in IndexedDB,
// never a torn one. A write counts as durable only once the copy that
// started after it has completed; that moment is logged
// ("Data folder: N writes durable in IndexedDB") and counted (Durable()).

#include "engine/assets/FileSystemCalls.h"

#include <memory>
#include <string>

namespace web {

class DataFolderSync {
public:
    // Watches every atomic replacement (rename) made from now on.
    explicit DataFolderSync(std::string folder);
    ~DataFolderSync();
    DataFolderSync(const DataFolderSync&) = delete;
    DataFolderSync& operator=(const DataFolderSync&) = delete;

    // Once per frame: starts a copy to IndexedDB when something was written
    // and none is running. A write during a copy waits for the next one.
    void Pump();

    // Writes replaced so far, and how many of them are known durable.
    static long Written();
    static long Durable();

private:
    std::string folder_;
    std::unique_ptr<engine::ReplacedFileSystemCalls> calls_;
};

} // namespace web
