#pragma once
// Loaded assets by resource path, shared and loaded once. An asset type T
// provides `static std::shared_ptr<const T> LoadFrom(const Resources&, std::string_view path)`
// returning none when the resource is missing or unreadable; misses are not cached,
// so a resource added later is found.

#include "engine/assets/Resources.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class AssetCache {
public:
    explicit AssetCache(const Resources& resources) : resources_(resources) {}

    template <class T> std::shared_ptr<const T> Load(std::string_view path) {
        const Key key{std::type_index(typeid(T)), std::string(path)};
        if (auto it = cache_.find(key); it != cache_.end())
            return std::static_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> asset = T::LoadFrom(resources_, path);
        if (asset) cache_.emplace(key, asset);
        return asset;
    }

    void Clear() { cache_.clear(); }
    const Resources& GetResources() const { return resources_; }

private:
    using Key = std::pair<std::type_index, std::string>;
    const Resources& resources_;
    std::map<Key, std::shared_ptr<const void>> cache_;
};

} // namespace engine
