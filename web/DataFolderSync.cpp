#include "web/DataFolderSync.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <cstdio>
#include <utility>

namespace web {
namespace {

long written = 0;       // renames seen
long durable = 0;       // renames covered by a completed copy
long copying = -1;      // `written` when the running copy started; -1: none running
bool copyFailed = false;
// After a failed copy (IndexedDB full or refused), frames to wait before the
// next try, so a lasting failure is not retried on every frame.
constexpr int kFramesBetweenFailedCopies = 120;
int framesToWait = 0;

int RenameAndCount(const char* from, const char* to) {
    const int result = std::rename(from, to);
    if (result == 0) ++written;
    return result;
}

} // namespace

extern "C" {
// Called by the page when the copy to IndexedDB ends (web/shell/page.js).
EMSCRIPTEN_KEEPALIVE void survival_data_synced(int ok) {
    if (copying < 0) return;
    if (ok) {
        const long newly = copying - durable;
        durable = copying;
        engine::Log::Info(fmt::format("Data folder: {} writes durable in IndexedDB", newly));
        copyFailed = false;
    } else {
        // Logged once per run of failures; tried again a little later.
        if (!copyFailed)
            engine::Log::Error("Data folder: the copy to IndexedDB failed; the last writes are not durable yet");
        copyFailed = true;
        framesToWait = kFramesBetweenFailedCopies;
    }
    copying = -1;
}
}

DataFolderSync::DataFolderSync(std::string folder) : folder_(std::move(folder)) {
    engine::FileSystemCalls calls = engine::CurrentFileSystemCalls();
    calls.Rename = RenameAndCount;
    calls_ = std::make_unique<engine::ReplacedFileSystemCalls>(calls);
}

DataFolderSync::~DataFolderSync() = default;

void DataFolderSync::Pump() {
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    if (copying >= 0 || written == durable) return;
    copying = written;
    // false: from memory to IndexedDB. The page's helper calls back above.
    EM_ASM({ Module.survivalSyncDataFolder(); });
}

long DataFolderSync::Written() {
    return written;
}

long DataFolderSync::Durable() {
    return durable;
}

} // namespace web
