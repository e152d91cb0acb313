/*
 * Scatters the tufts once, at creation: a running counter is hashed into fractions that set scale,
 * place and yaw, and the finished list goes to the drawer in one call.
 */
#include "game/demo/DemoMeadow.h"

#include "engine/core/Log.h"
#include "engine/render/InstancedMeshDrawer.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace game {

namespace {

// A fraction in [0, 1) from a counter (a 32-bit integer mix), the same on every machine.
float Fraction(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // Keeping 24 bits matters: a float holds them exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(n >> 8) / static_cast<float>(1u << 24);
}

} // namespace

void DemoMeadow::OnCreate() {
    auto* grass = Owner().Get<engine::InstancedMeshDrawer>();
    if (!grass) {
        engine::Log::Warning(
            fmt::format("DemoMeadow on '{}': no InstancedMeshDrawer to scatter into", Owner().Path()));
        return;
    }
    std::vector<engine::MeshInstance> tufts;
    // A negative Count would turn into a huge size here; the loop below simply adds nothing for
    // it.
    tufts.reserve(static_cast<size_t>(std::max(Count, 0)));
    uint32_t counter = static_cast<uint32_t>(Seed) * 4u;
    auto next = [&counter] { return Fraction(counter++); };
    for (int i = 0; i < Count; ++i) {
        engine::MeshInstance tuft;
        tuft.Scale = MinScale + (MaxScale - MinScale) * next();
        // Braces evaluate left to right, so x draws before z; reordering the draws changes the
        // pattern of a given seed. Height follows scale: 0.8 gives y = 0.4.
        tuft.Position = {(2.0f * next() - 1.0f) * HalfSize.x, 0.5f * tuft.Scale,
                         (2.0f * next() - 1.0f) * HalfSize.y};
        tuft.Yaw = 360.0f * next();
        tufts.push_back(tuft);
    }
    grass->SetInstances(std::move(tufts));
}

} // namespace game
