/*
 * Builds textures from pixels already in memory, where LoadFrom only records a file to be decoded
 * elsewhere.
 */
#include "engine/assets/Texture.h"

namespace engine {

std::shared_ptr<const Texture> MakeGeneratedTexture(std::string name, int width, int height,
                                                    std::vector<uint8_t> pixels) {
    // Widening before multiplying keeps large sizes from overflowing int. A 2 x 2 texture needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
        return nullptr;
    // Textures are made on the engine's one thread.
    static uint64_t nextId = 0;
    Texture texture;
    texture.ResourcePath = std::move(name);
    texture.Width = width;
    texture.Height = height;
    texture.Pixels = std::move(pixels);
    // The first id is 1, because IsGenerated reads 0 as not generated.
    texture.GeneratedId = ++nextId;
    return std::make_shared<const Texture>(std::move(texture));
}

} // namespace engine
