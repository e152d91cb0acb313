#pragma once
// A loaded scene's identity. Handles are never reused within a process.

#include <string>

namespace engine {

struct Scene {
    int Handle = 0;
    std::string Name;
    std::string Path;
    int BuildIndex = -1;

    bool IsValid() const { return Handle != 0; }
    bool operator==(const Scene& other) const { return Handle == other.Handle; }
};

} // namespace engine
